/*
 * Draws images, masks, groups and renderers, takes a picture and compares single pixels with
 * expected colours. Paint puts a coloured rectangle on the canvas, or inside a parent and relative
 * to it, and PixelsAt reads its places from one new picture. Places count from the bottom-left
 * corner, and where nothing is drawn the tests expect black. Changes made between two pictures
 * must show in the second.
 */
#include "runtime/assets/resources.h"
#include "runtime/graphics/renderer.h"
#include "runtime/ui/image.h"
#include "runtime/ui/mask.h"
#include "support/screen_test.h"

using namespace runtime;

namespace {

class DrawingTest : public ScreenTest {
protected:
    Image& Paint(Rect area, Color32 color, const Component* parent = nullptr) {
        auto& image = Place<Image>(area, parent);
        image.SetColor(ToColor(color));
        return image;
    }

    // All places come from the same picture, and the colours keep the order of the places.
    std::vector<Color32> PixelsAt(const std::vector<std::pair<int, int>>& places) {
        const auto picture = Shot();
        std::vector<Color32> pixels;
        for (const auto& [x, y] : places) pixels.push_back(picture->GetPixel(x, y));
        return pixels;
    }

    /// Three by three: a blue middle in a green frame, with a red bottom-left corner.
    static std::shared_ptr<Texture> Tile() {
        auto texture = std::make_shared<Texture>(3, 3, green);
        texture->SetPixel(1, 1, blue);
        texture->SetPixel(0, 0, red);
        // Without smoothing the enlarged pixels keep hard edges, so the tests can expect exact
        // colours right beside a border.
        texture->smooth = false;
        return texture;
    }
};

TEST_F(DrawingTest, ImagesAreUprightSlicedAndFollowTheirTexture) {
    const auto texture = Tile();
    Image& image = Paint({0, 0, 90, 90}, white32);
    image.SetSprite(std::make_shared<Sprite>(texture, Rect{0, 0, 3, 3}, Vector2(), 10, Vector4{1, 1, 1, 1}));
    // Each of the three pixels is stretched over 30 screen pixels: (25, 25) falls in the red
    // corner, (25, 85) in the frame and (45, 45) in the middle, while (95, 5) lies outside the
    // image.
    EXPECT_THAT(PixelsAt({{25, 25}, {25, 85}, {45, 45}, {95, 5}}), ElementsAre(red, green, blue, black));
    image.SetType(Image::Type::Sliced);
    // Sliced, the border of one pixel comes out 10 screen pixels wide whatever the image's size,
    // so the middle runs from 10 to 79 and the frame starts again at 80.
    EXPECT_THAT(PixelsAt({{9, 9}, {10, 10}, {79, 79}, {80, 79}}), ElementsAre(red, blue, blue, green));
    // The texture has been drawn already, so this shows that a later change to its pixels reaches
    // the screen by itself.
    texture->SetPixel(1, 1, white32);
    EXPECT_EQ(PixelAt(45, 45), white32);
}

TEST_F(DrawingTest, FilledImagesShowTheirShare) {
    using enum Image::FillMethod;
    Image& image = Paint({0, 0, 100, 100}, red);
    image.SetType(Image::Type::Filled);
    // Which of the corners bottom-left, top-left, top-right and bottom-right are covered.
    const std::tuple<Image::FillMethod, int, bool, float, const char*> cases[] = {
        {Horizontal, 0, true, 0.5f, "##.."}, {Horizontal, 1, true, 0.5f, "..##"}, {Vertical, 1, true, 0.3f, ".##."},
        {Radial, 2, true, 0.25f, "..#."},    {Radial, 2, false, 0.7f, "##.#"},    {Radial, 0, true, 1, "####"},
        {Radial, 0, true, 0, "...."}};
    // One image serves all cases, so each case sets all four values. Seen from the centre, the
    // corners lie at 12.5, 37.5, 62.5 and 87.5 percent of a turn that starts at the top: 0.25
    // clockwise reaches only the top-right, and 0.7 the other way reaches all but the top-right.
    for (const auto& [method, origin, clockwise, amount, expected] : cases) {
        image.SetFillMethod(method);
        image.SetFillOrigin(origin);
        image.SetFillClockwise(clockwise);
        image.SetFillAmount(amount);
        std::string covered;
        for (const Color32 pixel : PixelsAt({{1, 1}, {1, 98}, {98, 98}, {98, 1}})) covered += pixel == red ? '#' : '.';
        EXPECT_EQ(covered, expected);
    }
}

TEST_F(DrawingTest, GroupsFadeWhatIsBelowThem) {
    Image& image = Paint({0, 0, 10, 10}, white32);
    canvas.sceneObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    image.sceneObject().AddComponent<CanvasGroup>().alpha = 0.4f;
    // The alphas of both groups multiply, the one on the image itself included: 255 * 0.5 * 0.4 =
    // 51 over black.
    EXPECT_EQ(PixelAt(5, 5), (Color32{51, 51, 51, 255}));
}

TEST_F(DrawingTest, NestedMasksClipAndLeaveNoTrace) {
    Image& outer = Paint({0, 0, 60, 100}, blue);
    outer.sceneObject().AddComponent<Mask>();
    Image& inner = Paint({30, 0, 100, 50}, green, &outer);
    auto& innerMask = inner.sceneObject().AddComponent<Mask>();
    innerMask.showMaskGraphic = false;
    // The position is relative to the parent, so this spans x from -70 to 330 and y from 10 to
    // 410, past both masks on the left, right and top.
    Image& content = Paint({-100, 10, 400, 400}, red, &inner);
    // Its child would show in the first mask's area, if that were still marked.
    Image& later = Paint({150, 0, 50, 100}, blue);
    later.sceneObject().AddComponent<Mask>();
    Paint({-150, 80, 200, 20}, green, &later);

    const std::vector<std::pair<int, int>> places = {{45, 25}, {45, 5}, {15, 25}, {75, 25}, {45, 90}, {160, 90}};
    // At (45, 5) the content has not begun and the inner mask's graphic is hidden, so the outer
    // blue shows. (15, 25) is outside the inner mask, and (75, 25) outside the outer one.
    EXPECT_THAT(PixelsAt(places), ElementsAre(red, blue, blue, black, blue, green));
    innerMask.SetEnabled(false);
    // With its mask disabled the inner image is drawn again, green at (45, 5), and the content is
    // clipped by the outer mask alone.
    EXPECT_THAT(PixelsAt(places), ElementsAre(red, green, red, black, red, green));
    content.SetMaskable(false);
    EXPECT_EQ(PixelAt(75, 25), red);
}

TEST_F(DrawingTest, AMaskTakesTheShapeOfItsVisiblePixels) {
    const auto ring = Tile();
    // The clear middle is still part of the image's rectangle but must not count as part of the
    // mask.
    ring->SetPixel(1, 1, {});
    auto& frame = Place<RawImage>({0, 0, 90, 90});
    frame.SetTexture(ring);
    frame.sceneObject().AddComponent<Mask>();
    Paint({0, 0, 90, 90}, blue, &frame);
    EXPECT_THAT(PixelsAt({{5, 5}, {45, 45}}), ElementsAre(blue, black));
}

// Marks a channel that plain images leave at zero, so a shader can show whether it arrived.
struct BlueInUv3 : MeshEffect {
    void ModifyMesh(Mesh& mesh) override {
        for (int i = 0; i < mesh.vertexCount(); ++i) {
            Vertex vertex = mesh.GetVertex(i);
            vertex.uv3.z = 1;
            mesh.SetVertex(i, vertex);
        }
    }
};

TEST_F(DrawingTest, ShadersGetMaterialValuesAndCanvasChannelsAlsoUnderAMask) {
    package.Write("resources/Mix.shader",
                  "uniform float _Red;\nuniform float _Green; // = 1\n"
                  "vec4 Shade() { return vec4(_Red, _Green, uv3.z, 1.0); }");
    package.Write("resources/Mix.material", R"({"shader": "Mix", "floats": {"_Red": 1}})");
    Image& frame = Paint({0, 0, 10, 10}, black);
    frame.sceneObject().AddComponent<Mask>();
    Image& image = Paint({0, 0, 10, 10}, white32, &frame);
    image.SetMaterial(Resources::Load<Material>("Mix"));
    image.sceneObject().AddComponent<BlueInUv3>();
    // Red comes from the material file and green from the default in the shader's comment. Blue
    // stays 0 although the effect wrote uv3, because the canvas has not been told to pass that
    // channel on.
    EXPECT_EQ(PixelAt(5, 5), (Color32{255, 255, 0, 255}));

    canvas.additionalShaderChannels = 4;
    image.material()->SetFloat(Shader::PropertyId("_Green"), 0);
    EXPECT_EQ(PixelAt(5, 5), (Color32{255, 0, 255, 255}));

    image.material()->SetShader(std::make_shared<Shader>("nonsense"));
    Shot();
    // A shader that does not compile leaves the image drawn in its plain colour. Two pictures are
    // taken, yet the error may be logged only once.
    EXPECT_EQ(PixelAt(5, 5), white32);
    EXPECT_EQ(CountLogged("does not compile"), 1);
}

TEST_F(DrawingTest, NeighboursOfOneTextureShareADrawCall) {
    const auto sprite = Sprite::Whole(Tile());
    for (int i = 0; i < 10; ++i) Paint({0, 0, 5, 5}, white32).SetSprite(i == 7 ? nullptr : sprite);
    Shot();
    // Image 7 has no sprite and splits the row: 0 to 6, 7 alone, then 8 and 9 make three calls.
    // The images overlap, so joining 8 and 9 with the first group would change the drawing order.
    EXPECT_EQ(Display::drawCalls(), 3);
}

TEST_F(DrawingTest, CamerasDrawRenderersByOrderThenFromFarToNear) {
    auto& camera = Add<Camera>();
    camera.clears = true;
    camera.backgroundColor = white;
    camera.transform().SetPosition({0, 0, -10});
    auto& near = Add<SpriteRenderer>();
    near.sprite = std::make_shared<Sprite>(Tile(), Rect{0, 0, 3, 3}, Vector2{0.5f, 0.5f}, 1);
    auto& far = Add<MeshRenderer>();
    far.mesh = std::make_shared<Mesh>();
    far.mesh->AddRect({-1, -1, 2, 2}, white32);
    far.material()->SetColor("_Color", {0, 0, 0});
    far.transform().SetPosition({0, 0, 5});
    // The sprite was added first but lies nearer the camera, so it covers the mesh, whose black
    // shows at none of these places.
    EXPECT_THAT(PixelsAt({{100, 50}, {88, 38}, {112, 38}, {80, 50}}), ElementsAre(blue, red, green, white32));

    far.sortingOrder = 1;
    near.flipX = true;
    // A higher sortingOrder beats distance, so the black mesh now covers the centre. Flipping
    // swaps the sprite's red corner to the right.
    EXPECT_THAT(PixelsAt({{100, 50}, {88, 38}, {112, 38}}), ElementsAre(black, green, red));
    far.material()->solid = near.material()->solid = true;
    // Between solid materials the nearer surface wins, even against the higher sortingOrder.
    EXPECT_EQ(PixelAt(100, 50), blue);
}

}  // namespace
