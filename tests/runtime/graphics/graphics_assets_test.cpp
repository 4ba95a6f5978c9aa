/*
 * Loads pictures, sprites, fonts and meshes from bytes or package files and checks both the good
 * results and the errors. The tests write files under resources/ in the package and fetch them by
 * name through Resources, so the name, the asked type and the file's ending decide together what
 * is found. Bad input has to end in a logged error or a Lua error, and the loop must still be able
 * to draw afterwards.
 */
#include "runtime/assets/resources.h"
#include "runtime/base/strings.h"
#include "runtime/graphics/font.h"
#include "runtime/graphics/renderer.h"
#include "support/screen_test.h"

using namespace runtime;

namespace {

using GraphicsAssetsTest = ScreenTest;

/// Two by two: red and green above, blue and clear below.
const std::string png = *FromHex(
    "89504E470D0A1A0A0000000D494844520000000200000002080600000072B60D240000001349444154789C63F8CFC0F01F0C"
    "8134886000003FD205FBCB17A6CE0000000049454E44AE426082");
/// The same, declaring 16,000 by 16,000.
const std::string hugePng = *FromHex(
    "89504E470D0A1A0A0000000D4948445200003E8000003E800806000000417EDFDE0000001349444154789C63F8CFC0F01F0C"
    "8134886000003FD205FBCB17A6CE0000000049454E44AE426082");
/// Eight by eight, mid-grey.
const std::string jpeg = *FromHex(
    "FFD8FFDB00430001010101010101010101010101010101010101010101010101010101010101010101010101010101010101"
    "010101010101010101010101010101010101010101FFC0000B080008000801011100FFC40014000100000000000000000000"
    "000000000000FFC40014100100000000000000000000000000000000FFDA0008010100003F003FFFD9");

TEST_F(GraphicsAssetsTest, PicturesDecodeWithTheirBottomRowFirstAndEncodeBack) {
    const auto texture = Texture::Decode(png);
    // Pixels run from left to right, bottom row first: blue and clear, then red and green. The
    // second check sends them through the encoder and back, the clear one included.
    EXPECT_THAT(texture->GetPixels(0, 0, 2, 2), ElementsAre(blue, Color32(), red, green));
    EXPECT_EQ(Texture::Decode(texture->EncodeToPng())->GetPixels(0, 0, 2, 2), texture->GetPixels(0, 0, 2, 2));
    EXPECT_EQ(Texture::Decode(jpeg)->GetPixel(7, 7), (Color32{128, 128, 128, 255}));
}

TEST_F(GraphicsAssetsTest, ABadFileIsAnErrorForThatAssetOnly) {
    // Each case pairs a file with the type it is asked for as and a part of the expected message.
    // In beyond.sprite the rect starts at 1 and is 2 wide, so it ends at 3 in a picture 2 wide;
    // short.mesh has one position but no uv for it.
    const std::tuple<const char*, std::string, Description, const char*> cases[] = {
        {"cut.png", png.substr(0, 45), Texture::description, "damaged"},
        {"huge.png", hugePng, Texture::description, "cannot be 16000 by 16000"},
        {"words.jpg", "words", Sprite::description, "not a readable"},
        {"noise.ttf", png, Font::description, "not a scalable font"},
        {"beyond.sprite", R"({"texture": "good", "rect": [1, 1, 2, 2]})", Sprite::description, "part of its texture"},
        {"short.mesh", R"({"positions": [[0, 0]], "uv": []})", Mesh::description, "each vertex"},
    };
    for (const auto& [name, bytes, type, error] : cases) package.Write(std::string("resources/") + name, bytes);
    package.Write("resources/good.png", png);
    for (const auto& [name, bytes, type, error] : cases) {
        // The log is emptied first, so that the message found below belongs to this file and not
        // to an earlier one.
        ClearLog();
        EXPECT_FALSE(Resources::store().Load(name, *type)) << name;
        EXPECT_THAT(Errors(), HasSubstr(error));
    }
    // The good picture still loads after all the failures, although beyond.sprite refers to it.
    EXPECT_TRUE(Resources::Load<Sprite>("good"));
}

TEST_F(GraphicsAssetsTest, ASpriteFileGivesTheDetailsOfItsPicture) {
    package.Write("resources/Art/plain.png", png);
    package.Write("resources/Art/panel.png", png);
    package.Write("resources/Art/panel.sprite",
                  R"({"texture": "Art/panel.png", "rect": [1, 0, 1, 2], "border": [0, 1, 0, 1]})");
    // No .sprite file describes this picture, so the sprite covers all of it.
    EXPECT_EQ(Resources::Load<Sprite>("plain")->uv(), (Rect{0, 0, 1, 1}));
    const auto panel = Resources::Load<Sprite>("Art/panel");
    // The rect is given in pixels and uv in shares of the picture: x 1 of 2 gives 0.5, width 1 of
    // 2 gives 0.5, and height 2 of 2 gives 1.
    EXPECT_EQ(panel->uv(), (Rect{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(panel->border(), (Vector4{0, 1, 0, 1}));
    // Two files are called panel, and the asked type picks between them. The sprite must hold the
    // very texture that Resources hands out, not a second copy.
    EXPECT_EQ(panel->texture(), Resources::Load<Texture>("panel"));
}

TEST_F(GraphicsAssetsTest, ARenderTargetIsReadWithoutADisplay) {
    Texture copy(1, 2);
    // With no active render target the pixels would have to come from the screen, and there is
    // none here.
    EXPECT_THAT(ErrorOf([&] { copy.ReadPixels({0, 0, 1, 2}); }), HasSubstr("headless"));
    RenderTarget::active = std::make_shared<RenderTarget>(4, 2);
    RenderTarget::active->Blit(*Texture::Decode(png));
    copy.ReadPixels({1, 0, 1, 2});
    // Blit stretches the picture from 2 to 4 columns, so column 1 still belongs to its left half:
    // blue below, red above.
    EXPECT_THAT(copy.GetPixels(0, 0, 1, 2), ElementsAre(blue, red));
}

TEST_F(GraphicsAssetsTest, WildValuesFromScriptsAreErrorsOrHarmless) {
    // Each source must raise an error in Lua. In the GetPixels call 1 + 0x7FFFFFFF does not fit in
    // 32 bits, so a range check that simply adds the two would overflow.
    for (const char* source : {"Runtime.Texture(0, 5)", "Runtime.Texture(2, 2):GetPixel(2, 0)",
                               "Runtime.Texture(2, 2):GetPixels(1, 1, 0x7FFFFFFF, 1)", "Runtime.Sprite(nil)",
                               "Runtime.Texture(2, 2):SetPixels(0, 0, 2, 2, {})", "Runtime.Mesh():GetVertex(-1)",
                               "Runtime.Material():SetFloat(99, 1)"}) {
        EXPECT_NE(LuaError(source), "") << source;
    }
    // These values are accepted when set and first matter when drawn: not-a-number sizes, a
    // texture and a material destroyed while in use, and triangles whose indices 7 and -1 name no
    // vertex of a mesh that has one.
    Lua(R"(local nan, canvas = 0 / 0, Runtime.SceneObject.Find("Canvas").transform
           local function Add(class) return Runtime.SceneObject("Wild", canvas):AddComponent(class) end
           local text = Add(Runtime.Text)
           text.text, text.fontSize, text.lineSpacing, text.alignment = "<size=1e30>a\nb", 0x7FFFFFFF, nan, -7
           local image = Add(Runtime.Image)
           image.sprite, image.type, image.fillMethod, image.fillOrigin = Runtime.Sprite(Runtime.Texture(1, 1)), 2, 2, -9
           image.sprite.texture:DestroyImmediate()
           image.material:DestroyImmediate()
           Add(Runtime.Image).rectTransform.sizeDelta = Runtime.Vector2(nan, -1)
           Add(Runtime.Camera).depth = nan
           local mesh = Runtime.Mesh()
           mesh.positions, mesh.triangles = {{0, 0, 5}}, {0, 7, -1, 0}
           Add(Runtime.MeshRenderer).mesh = mesh)");
    Shot();
    EXPECT_EQ(Errors(), "");
}

}  // namespace
