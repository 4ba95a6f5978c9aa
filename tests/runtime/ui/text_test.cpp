/*
 * Checks how text becomes quads, lines and pixels: markup, line breaking, preferred size,
 * alignment and the growth of the font's texture. Show places a text and runs frames so that its
 * mesh exists, and QuadOf and Drawn read that mesh back by character. Until InstallFont is called,
 * widths come from a blank font in which a letter is half the font size wide.
 */
#include "runtime/ui/text.h"

#include "runtime/base/strings.h"
#include "runtime/ui/text_layout.h"
#include "support/screen_test.h"

using namespace runtime;

namespace {

class TextTest : public ScreenTest {
protected:
    Text& Show(const std::string& content, Rect area = {0, 0, 200, 100}) {
        auto& text = Place<Text>(area);
        text.SetFontSize(20);
        text.SetText(content);
        RunFrames();
        return text;
    }

    // Each character owns four vertices, so character n starts at 4n; vertex 3 is its lower left
    // corner and vertex 1 its upper right.
    static Rect QuadOf(const Text& text, int character) {
        const Vector3 low = text.mesh().GetVertex(4 * character + 3).position;
        const Vector3 high = text.mesh().GetVertex(4 * character + 1).position;
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    /// A '#' for each character whose quad has an area.
    static std::string Drawn(const Text& text) {
        std::string marks;
        for (int i = 0; i < text.mesh().vertexCount() / 4; ++i) marks += QuadOf(text, i).width > 0 ? '#' : '.';
        return marks;
    }
};

TEST_F(TextTest, HasOneQuadForEveryCharacter) {
    // Markup characters keep empty quads, so an index into the string stays an index into the
    // mesh. A quad tag is drawn in the place of its first character, and a tag that is unknown,
    // unopened or malformed is shown as plain text.
    const std::pair<const char*, const char*> cases[] = {
        {"a b\n中", "#.#.#"},
        {"<color=red>a</color>b", "...........#........#"},
        {"<b><i>a</i></b>", "......#........"},
        {"<quad size=9 />a", "#..............#"},
        {"</b><x><color=?>1<2", "###################"},
        {"a\xFFz", "###"},
    };
    for (const auto& [content, drawn] : cases) EXPECT_EQ(Drawn(Show(content)), drawn) << content;

    Text& cut = Show("a\nb", {0, 0, 200, 30});
    cut.SetTruncates(true);
    RunFrames();
    EXPECT_EQ(Drawn(cut), "#..");
}

TEST_F(TextTest, MarkupColoursAndReservesSpace) {
    Text& text = Show("<color=#00FF00>a<color=blue>b</color>c</color>d");
    text.SetColor({1, 0, 0});
    RunFrames();
    // The indices count the markup: the first tag is 15 long, so 'a' is 15, and after 12 more for
    // the second tag 'b' is 28. Closing blue brings green back for 'c'.
    for (const auto& [character, color] : {std::pair(15, green), {28, blue}, {37, green}, {46, red}}) {
        EXPECT_EQ(text.mesh().GetVertex(4 * character).color, color) << character;
    }

    const Text& inlined = Show("a<quad name=coin size=30 width=2 />");
    EXPECT_EQ(QuadOf(inlined, 1).size(), (Vector2{60, 30}));
    EXPECT_FLOAT_EQ(inlined.preferredWidth(), 70);
}

TEST(TextLayout, BreaksAtBlanksAndBetweenChineseCharacters) {
    // In the blank font, a letter is 5 wide and a Chinese character 10.
    const std::pair<const char*, const char*> cases[] = {
        {"one two three", "one two |three"},    {"abcdefghijk", "abcdefgh|ijk"},   {"一二三四五", "一二三四|五"},
        {"一二三四。", "一二三|四。"},          {"一二三《四》", "一二三|《四》"}, {"a\n\nb", "a\n|\n|b"},
        {"<b>abcdefgh</b>", "<b>abcdefgh</b>"},
    };
    Font font;
    for (const auto& [content, expected] : cases) {
        // A width of 44 holds eight letters or four Chinese characters, both 40 wide. A full stop
        // may not start a line, nor an opening bracket end one, so 四 would still fit but goes down
        // with its full stop.
        const TextLayout layout(StyleCharacters(content, 10, true), font, 44, 1);
        std::vector<std::string> lines;
        // Line positions count code points, not bytes, so the UTF-8 content is decoded before it
        // is cut.
        for (const auto& line : layout.lines)
            lines.push_back(ToUtf8(ToCodePoints(content).substr(line.begin, line.end - line.begin)));
        EXPECT_EQ(Join(lines, "|"), expected);
    }
}

TEST_F(TextTest, FitsItsPreferredSizeAndIsDrawnWhereItIsAligned) {
    InstallFont();
    Text& text = Show("同意 and go");
    const float lineHeight = text.preferredHeight();
    text.rectTransform().SetSizeAlong(Axis::Horizontal, text.preferredWidth());
    EXPECT_EQ(text.preferredHeight(), lineHeight);
    // One unit too narrow forces a second line; the exact preferred width must not, in spite of
    // rounding.
    text.rectTransform().SetSizeAlong(Axis::Horizontal, text.preferredWidth() - 1);
    EXPECT_FLOAT_EQ(text.preferredHeight(), 2 * lineHeight);
    text.SetEnabled(false);

    Text& block = Show("█");
    block.SetAlignment(Alignment::LowerRight);
    EXPECT_EQ(PixelAt(193, 12), white32);
    block.SetAlignment(Alignment::MiddleCenter);
    EXPECT_EQ(PixelAt(193, 12), black);
    EXPECT_EQ(PixelAt(100, 50), white32);

    // A byte that is not UTF-8 and a character without a glyph both get a visible quad, of one
    // size.
    const Text& missing = Show("\xFF\U0010FFFD");
    EXPECT_GT(QuadOf(missing, 0).width, 4);
    EXPECT_EQ(QuadOf(missing, 1).size(), QuadOf(missing, 0).size());
}

TEST_F(TextTest, LooksTheSameAfterOtherTextsHaveOutgrownTheFontsTexture) {
    InstallFont();
    Show("Hall 大厅");
    const auto before = Shot();
    int notices = 0;
    Font::textureRebuilt().Add([&](Font&) { ++notices; });

    std::u32string many;
    for (char32_t code = U'一'; many.size() < 300; ++code) many += code;
    // Lies outside the 200 wide screen, so it can change the picture only through the font texture
    // it shares.
    auto& other = Place<Text>({1000, 0, 200, 100});
    other.SetFontSize(250);
    other.SetText(ToUtf8(many.substr(0, 100)));
    EXPECT_TRUE(std::ranges::equal(Shot()->pixels(), before->pixels()));
    EXPECT_EQ(notices, 3);

    // Now even the largest texture is too small for all that has been asked for.
    other.SetText(ToUtf8(many.substr(100)));
    EXPECT_TRUE(std::ranges::equal(Shot()->pixels(), before->pixels()));
    EXPECT_EQ(notices, 4);
}

}  // namespace
