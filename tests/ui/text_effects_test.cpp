/*
 * Checks effects that rewrite the mesh of a text, and a typewriter that reveals it step by step.
 * Some tests hand a mesh straight to ModifyMesh and compare vertices; others render the text and
 * measure pixels. Effects are added to the same text object, so they work on its mesh one after
 * another, as in the spacing test with an outline.
 */
#include "support/effects_test.h"
#include "ui/text/text_outline.h"
#include "ui/text/text_spacing.h"
#include "ui/text/ui_text_ani.h"
#include "ui/text/vertex_effect.h"

using namespace runtime;
using GMModule::TextOutline;

class TextEffects : public EffectsTest {
protected:
    TextEffects() { text.SetFontSize(40); }

    template <class T>
    T& With() {
        return text.sceneObject().AddComponent<T>();
    }

    /// The bounds of the pixels in which that channel is strong.
    Rect Extent(uint8_t Color32::*channel) {
        const auto shot = Shot();
        // The bounds start inverted, so with no strong pixel the size comes out negative and a
        // lower limit on it fails. The size is last minus first: columns 10 to 29 give 19.
        Vector2 low{999, 999}, high;
        for (int y = 0; y < shot->height(); ++y) {
            for (int x = 0; x < shot->width(); ++x) {
                if (shot->GetPixel(x, y).*channel < 128) continue;
                low = {std::min<float>(low.x, x), std::min<float>(low.y, y)};
                high = {std::max<float>(high.x, x), std::max<float>(high.y, y)};
            }
        }
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    /// Each text that a typewriter shows, and "done" for its callback.
    std::vector<std::string> Typed(const std::string& whole) {
        std::vector<std::string> steps;
        text.sceneObject().GetOrAddComponent<UITextAni>().PlayTextAni(whole, [&] { steps.push_back("done"); });
        for (int frame = 0; frame < 40 && (steps.empty() || steps.back() != "done"); ++frame) {
            // Notes a text only when it differs from the last step, so the frames between two
            // characters add nothing. The loop gives up after 40 frames if the callback never
            // comes.
            if (steps.empty() || steps.back() != text.text()) steps.push_back(text.text());
            RunFrames();
        }
        return steps;
    }

    Text& text = Place<Text>({10, 10, 60, 35});
};

TEST_F(TextEffects, AnOutlineEnlargesEachQuadAndCarriesItsRectangle) {
    auto& outline = With<TextOutline>();
    outline.SetOutlineWidth(2);
    outline.SetOutlineColor({0, 1, 0});
    Mesh mesh;
    mesh.AddRect({0, 0, 10, 20}, white32, {0.25f, 0.25f, 0.5f, 0.5f});
    mesh.AddRect({30, 0, 0, 20}, white32, {0.25f, 0.25f, 0, 0.5f});
    outline.ModifyMesh(mesh);

    // Two quads leave as triangles of six vertices each, so vertex 6 is the first of the second
    // quad.
    ASSERT_EQ(mesh.vertexCount(), 12);
    const Vertex topLeft = mesh.GetVertex(0), bottomRight = mesh.GetVertex(3);
    EXPECT_THAT(topLeft.position, IsAt(-2, 22));
    EXPECT_THAT(bottomRight.position, IsAt(12, -2));
    // The texture rectangle grows in proportion to the quad: 2 of 10 pixels across is 0.1 of its
    // 0.5, so 0.25 becomes 0.15; 2 of 20 upwards is 0.05, so 0.75 becomes 0.8.
    EXPECT_THAT((Vector3{topLeft.uv0.x, topLeft.uv0.y}), IsAt(0.15f, 0.8f));
    EXPECT_THAT((Vector3{bottomRight.uv0.x, bottomRight.uv0.y}), IsAt(0.85f, 0.2f));
    // The original rectangle travels along as its lower and upper corner, followed by the
    // outline's colour and width.
    EXPECT_EQ(topLeft.uv1, (Vector4{0.25f, 0.25f}));
    EXPECT_EQ(topLeft.uv2, (Vector4{0.75f, 0.75f}));
    EXPECT_EQ(topLeft.uv3, (Vector4{0, 1, 0, 2}));
    // The proportion would divide by a width of 0, so the coordinates stay as they were.
    EXPECT_EQ(mesh.GetVertex(6).uv0, (Vector4{0.25f, 0.75f})) << "a quad without width";
}

TEST_F(TextEffects, AnOutlineRingsChineseGlyphsByItsWidthAtAnyScale) {
    text.SetText("国 ");
    text.SetFontSize(24);
    text.SetColor({0, 1, 0});
    auto& outline = With<TextOutline>();
    outline.SetOutlineColor({1, 0, 0});
    outline.SetOutlineWidth(3);
    for (const float scale : {1.0f, 2.0f}) {
        canvas.SetScaleFactor(scale);
        const Rect glyph = Extent(&Color32::g), ring = Extent(&Color32::r);
        // Ensures that a glyph was drawn at all before its bounds are compared.
        ASSERT_GT(glyph.width, 15 * scale);
        EXPECT_NEAR(glyph.x - ring.x, 3 * scale, 1);
        // The ring adds 3 on both sides, times the scale of the canvas.
        EXPECT_NEAR(ring.width - glyph.width, 6 * scale, 1);
        EXPECT_NEAR(ring.height - glyph.height, 6 * scale, 1);
    }

    const int64_t rebuilds = Graphic::rebuildCount();
    // A change this small counts as none and must not cause a rebuild.
    outline.SetOutlineWidth(3.0005f);
    RunFrames();
    EXPECT_EQ(Graphic::rebuildCount(), rebuilds);
    outline.DestroyImmediate();
    EXPECT_EQ(text.material(), Material::Default());
    EXPECT_EQ(Errors(), "");
}

TEST_F(TextEffects, AGradientRunsOverTheWholeMeshAndScalesItsAlpha) {
    auto& outline = With<TextOutline>();
    Lua(R"(local outline = ...
           outline.UseTextGradient = true
           outline.TextGradient = Runtime.Gradient({{0, "#FF0000"}, {1, "#0000FF"}}, {{0, 0.5}}))",
        {&outline});
    const auto topRightOf = [&](Rect area) {
        Mesh mesh;
        mesh.AddRect(area, {9, 9, 9, 200});
        outline.ModifyMesh(mesh);
        EXPECT_THAT(mesh.GetVertex(1).position, IsAt(area.width, area.height));
        return mesh.GetVertex(1).color;
    };
    // The top takes the gradient's start, red, in place of the old colour, while the alpha is
    // multiplied: 200 * 0.5 = 100.
    EXPECT_EQ(topRightOf({0, 0, 10, 20}), (Color32{255, 0, 0, 100}));
    // A mesh without width has no extent to spread the gradient over and keeps its colour.
    EXPECT_EQ(topRightOf({0, 0, 0, 20}), (Color32{9, 9, 9, 200}));
    outline.GraType = GMModule::GradientType::Horizontal;
    EXPECT_EQ(topRightOf({0, 0, 10, 20}), (Color32{0, 0, 255, 100}));
}

TEST_F(TextEffects, SpacingCountsCharactersAndStartsAgainOnEachLine) {
    text.SetWraps(false);
    text.SetText("游戏厅\n大厅");
    auto& outline = With<TextOutline>();
    auto& spacing = With<TextSpacing>();
    const auto streamWith = [&](bool spaced) {
        spacing.SetEnabled(spaced);
        RunFrames();
        std::vector<Vertex> stream;
        text.mesh().GetTriangleStream(stream);
        return stream;
    };
    for (const float width : {0.0f, 2.0f}) {
        outline.SetOutlineWidth(width);
        const std::vector<Vertex> plain = streamWith(false), spaced = streamWith(true);
        // One shift for each quad, growing by -6 a character. The line break has a quad of its
        // own, the fourth, and the count starts again after it.
        const float shifts[] = {0, -6, -12, -18, 0, -6};
        ASSERT_EQ(spaced.size(), 36u);
        for (size_t i = 0; i < spaced.size(); ++i) {
            EXPECT_THAT(spaced[i].position - plain[i].position, IsAt(shifts[i / 6], 0)) << i;
        }
    }
    // Three characters of six vertices are 18, and starting at 10 the last of them is 10 + 18 - 1
    // = 27.
    EXPECT_EQ(Lua("local line = Shell.Line(10, 3) return line.EndVertexIndex, line.VertexCount"), "27 18");

    Place<Graphic>({0, 0, 5, 5}).sceneObject().AddComponent<TextSpacing>();
    RunFrames();
    EXPECT_THAT(Errors(), HasSubstr("Missing Text component"));
}

TEST_F(TextEffects, AVertexEffectColoursTheTopAndBottomOfEachGlyph) {
    text.SetText("大厅");
    With<VertexEffect>().topColor = red;
    RunFrames();
    // Four vertices a glyph, the upper two first.
    EXPECT_THAT(text.mesh().colors(), ElementsAre(red, red, black, black, red, red, black, black));
}

TEST_F(TextEffects, TheTypewriterKeepsItsSpanWellFormed) {
    // Tags take no step of their own, and the span is closed at each step, so a half revealed text
    // is still valid markup.
    EXPECT_THAT(Typed("你<color=red>赢了</color>！"),
                ElementsAre("你", "你<color=red>赢</color>", "你<color=red>赢了</color>", "你<color=red>赢了</color>！",
                            "done"));
    // The text holds a backslash and an n, not a line break; the pair appears together with the
    // character after it.
    EXPECT_THAT(Typed("a\\nb"), ElementsAre("a", "a\\nb", "done"));
    // A tag that never ends is shown as plain text.
    EXPECT_THAT(Typed("x<color"), testing::Contains("x<color"));
}

TEST_F(TextEffects, AKilledOrEmptyRevealNeverCallsBack) {
    auto& typewriter = With<UITextAni>();
    typewriter.SetCDPer(0.1f);
    typewriter.PlayTextAni("", [] { ADD_FAILURE(); });
    // Starting a new text drops the callback of the one before it.
    typewriter.PlayTextAni("replaced", [] { ADD_FAILURE(); });
    typewriter.PlayTextAni("abcd", [] { ADD_FAILURE(); });
    RunFrames(7);
    typewriter.KillAni();
    RunSeconds(2);
    // At 0.1 s a character, seven frames of 0.02 s show the first two. Two more seconds would
    // reveal the rest if the kill had not stopped it.
    EXPECT_EQ(text.text(), "ab");
}
