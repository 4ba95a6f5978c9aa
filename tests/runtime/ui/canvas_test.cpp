/*
 * Checks UI layout, canvases and graphics by placing objects on a canvas 200 wide and 100 high and
 * comparing corners, draw order, pixels and hits with worked-out numbers. Sizes and corners are
 * read straight after a change, whereas the scaling and rebuild tests run frames before they look.
 * The three fixture names are one and the same ScreenTest and serve to group the tests.
 */
#include "runtime/assets/resources.h"
#include "runtime/loop/screen.h"
#include "runtime/scene/scene_reader.h"
#include "runtime/ui/image.h"
#include "runtime/ui/mask.h"
#include "support/screen_test.h"

using namespace runtime;

namespace {

// Looks at x and y alone, so z is ignored; the straight-line distance must be under 0.02, which
// leaves room for rounding.
MATCHER_P2(IsAt, x, y, "") {
    *result_listener << arg.x << ", " << arg.y;
    return std::hypot(arg.x - x, arg.y - y) < 0.02;
}

using RectTransformTest = ScreenTest;
using CanvasTest = ScreenTest;
using GraphicTest = ScreenTest;

TEST_F(RectTransformTest, StretchesWithItsParentAndKeepsItsOffsets) {
    RectTransform& parent = PlaceRect({10, 20, 100, 50});
    RectTransform& child = PlaceRect({}, &parent);
    child.SetPivot({0, 1});
    child.SetAnchorMin({0.5f, 0});
    child.SetAnchorMax({1, 1});
    child.SetOffsetMin({5, 5});
    child.SetOffsetMax({-10, -15});
    // Corners run lower left, upper left, upper right, lower right. The anchors take x 60 to 110
    // and y 20 to 70 of the parent, and the offsets pull that in to 65 to 100 and 25 to 55.
    EXPECT_THAT(child.GetWorldCorners(), ElementsAre(IsAt(65, 25), IsAt(65, 55), IsAt(100, 55), IsAt(100, 25)));

    parent.sceneObject().SetActive(false);
    // Resizing an inactive parent must still reach the child: its anchors are now 100 apart, and
    // 100 less 5 and 10 is 85.
    parent.SetOffsetMax({210, 70});
    EXPECT_THAT(child.size(), IsAt(85, 30));
    child.SetPosition({0, 0, 0});
    EXPECT_THAT(child.GetWorldCorners()[1], IsAt(0, 0));
    // The child's lower left corner is at (0, -30), which is (-100, -80) from the canvas's centre
    // at (100, 50).
    const Rect bounds = child.BoundsIn(canvas.transform());
    EXPECT_THAT(bounds.min(), IsAt(-100, -80));
}

TEST_F(RectTransformTest, ACopyOfATemplateTakesItsPlaceAgainstTheNewParent) {
    const auto original = ReadTemplate(R"({"components": [{"class": "RectTransform", "anchorMin": [0, 1],
        "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [-20, 30], "anchoredPosition": [0, -5]},
        {"class": "Text", "text": "x"}, {"class": "Mask"}, {"class": "Canvas"}]})",
                                       "Bar", Resources::store());
    const RectTransform& bar = RectTransform::Of(SceneObject::Instantiate(*original, &canvas.transform()));
    EXPECT_THAT(bar.GetWorldCorners(), ElementsAre(IsAt(10, 65), IsAt(10, 95), IsAt(190, 95), IsAt(190, 65)));
}

TEST_F(CanvasTest, ScalesToTheScreenAndFollowsIt) {
    auto& scaler = canvas.sceneObject().AddComponent<CanvasScaler>();
    scaler.scaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Matching height scales by 1080 / 750 = 1.44, and 2340 / 1.44 = 1625; matching width scales
    // by 1024 / 1334, and 768 over that is 1000.5.
    const std::tuple<int, int, float, Vector2> cases[] = {{2340, 1080, 1, {1625, 750}},
                                                          {1024, 768, 0, {1334, 1000.5f}}};
    for (const auto& [width, height, match, size] : cases) {
        Screen::SetSize(width, height);
        scaler.matchWidthOrHeight = match;
        RunFrames();
        const RectTransform& rect = RectTransform::Of(canvas.sceneObject());
        EXPECT_THAT(rect.size(), IsAt(size.x, size.y));
        EXPECT_THAT(rect.GetWorldCorners()[2], IsAt(width, height));
    }
}

TEST_F(CanvasTest, FillsItsCamerasViewWhereverThatIs) {
    auto& image = Place<Image>({150, 60, 20, 20});
    image.SetColor({1, 0, 0});
    auto& camera = Add<Camera>();
    camera.transform().SetPosition({3, 22, -7});
    camera.transform().SetEulerAngles({10, 30, 5});
    canvas.SetRenderMode(RenderMode::Camera);
    canvas.SetWorldCamera(&camera);

    // In the last case the canvas has to follow a camera that is its own child, so three frames
    // are run to let any drift between them show.
    for (const auto& [orthographic, carried] : {std::pair(true, false), {false, false}, {true, true}}) {
        camera.orthographic = orthographic;
        if (carried) camera.transform().SetParent(&canvas.transform());
        RunFrames(3);
        EXPECT_THAT(camera.WorldToScreenPoint(image.transform().position()), IsAt(160, 70));
        EXPECT_THAT(image.rectTransform().ScreenToLocalPoint({155, 72}, &camera).value(), IsAt(-5, 2));
        EXPECT_EQ(PixelAt(151, 61), red);
        EXPECT_EQ(PixelAt(148, 61), black);
    }
    camera.cullingMask = ~1;
    EXPECT_EQ(PixelAt(151, 61), black);
}

TEST_F(CanvasTest, ACanvasInsideAnotherStandsByItselfThroughACameraOfItsOwn) {
    canvas.sceneObject().AddComponent<CanvasScaler>().scaleFactor = 0.5f;
    auto& outer = Place<Image>({200, 0, 200, 200});
    outer.SetColor({0, 0, 1});
    auto& camera = Add<Camera>();
    camera.transform().SetPosition({500, 40, 0});
    // This rectangle has no say while the canvas has its own camera: at scale 2 it fills the 200
    // by 100 view as 100 by 50 units, so the image covers x 0 to 50 in pixels.
    auto& inner = Place<Canvas>({10, 10, 50, 50});
    inner.sceneObject().AddComponent<CanvasScaler>().scaleFactor = 2;
    inner.SetRenderMode(RenderMode::Camera);
    inner.SetWorldCamera(&camera);
    auto& image = Place<Image>({0, 0, 25, 50}, &inner);
    image.SetColor({1, 0, 0});

    EXPECT_EQ(PixelAt(10, 50), red);
    EXPECT_EQ(PixelAt(60, 50), black);
    EXPECT_EQ(PixelAt(150, 50), blue);
    EXPECT_TRUE(inner.isRootCanvas());
    EXPECT_EQ(image.canvas()->eventCamera(), &camera);
    EXPECT_THAT(Canvas::GraphicsInDrawOrder(), ElementsAre(&image, &outer));

    inner.SetWorldCamera(nullptr);
    EXPECT_EQ(&inner.rootCanvas(), &canvas);
    EXPECT_THAT(Canvas::GraphicsInDrawOrder(), ElementsAre(&outer, &image));
}

TEST_F(CanvasTest, SortsByCameraThenOrderThenHierarchy) {
    auto& raised = Place<Image>({});
    auto& inner = raised.sceneObject().AddComponent<Canvas>();
    auto& parent = Place<Image>({});
    auto& sibling = Place<Image>({});
    auto& child = Place<Image>({}, &parent);
    // Without an override a nested canvas's order is ignored, and the hierarchy decides.
    inner.sortingOrder = 1;
    EXPECT_THAT(Canvas::GraphicsInDrawOrder(), ElementsAre(&raised, &parent, &child, &sibling));

    inner.SetOverrideSorting(true);
    auto& behind = Add<Canvas>();
    // Even order 9 leaves this canvas at the back, because the camera is compared before the
    // order.
    behind.sortingOrder = 9;
    behind.SetRenderMode(RenderMode::Camera);
    behind.SetWorldCamera(&Add<Camera>());
    auto& scenery = Place<Image>({}, &behind);
    EXPECT_THAT(Canvas::GraphicsInDrawOrder(), ElementsAre(&scenery, &parent, &child, &sibling, &raised));

    canvas.SetEnabled(false);
    EXPECT_THAT(Canvas::GraphicsInDrawOrder(), ElementsAre(&scenery));
}

TEST_F(GraphicTest, IsRebuiltOnceAndOnlyWhenItsShapeChanges) {
    auto& parent = Place<Image>({0, 0, 50, 50});
    auto& fixed = Place<Image>({0, 0, 5, 5}, &parent);
    auto& stretched = Place<Image>({}, &parent);
    stretched.rectTransform().SetAnchorMax({1, 1});
    // Counts over two frames, so a graphic that stayed marked after its rebuild would show up
    // twice.
    const auto rebuilds = [&] {
        const int64_t before = Graphic::rebuildCount();
        RunFrames(2);
        return Graphic::rebuildCount() - before;
    };
    EXPECT_EQ(rebuilds(), 3);

    parent.rectTransform().SetAnchoredPosition({9, 9});
    fixed.SetColor(white);
    EXPECT_EQ(rebuilds(), 0);

    // Two changes before a frame cost the parent and the stretched child one rebuild each, and the
    // fixed child none.
    parent.rectTransform().SetSizeDelta({60, 60});
    parent.rectTransform().SetSizeDelta({80, 60});
    EXPECT_EQ(rebuilds(), 2);
    EXPECT_THAT(stretched.mesh().GetVertex(1).position, IsAt(40, 30));

    fixed.SetColor({});
    fixed.DestroyImmediate();
    EXPECT_EQ(rebuilds(), 0);
}

TEST_F(GraphicTest, IsHitOnlyInsideItsMasksAndWhereItsGroupsAllow) {
    auto& frame = Place<Image>({0, 0, 50, 50});
    frame.sceneObject().AddComponent<Mask>();
    auto& group = frame.sceneObject().AddComponent<CanvasGroup>();
    // The image spans x 40 to 90 and the mask 0 to 50, so 45 hits, 35 misses the image and 55 is
    // cut off.
    auto& image = Place<Image>({40, 0, 50, 50}, &frame);
    EXPECT_TRUE(image.Raycast({45, 5}, nullptr));
    EXPECT_FALSE(image.Raycast({35, 5}, nullptr));
    EXPECT_FALSE(image.Raycast({55, 5}, nullptr));

    group.blocksRaycasts = false;
    EXPECT_FALSE(image.Raycast({45, 5}, nullptr));
    image.sceneObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
    EXPECT_TRUE(image.Raycast({45, 5}, nullptr));
    // A zero scale has no inverse to carry the point into the image, so it counts as a miss.
    image.transform().SetLocalScale({});
    EXPECT_FALSE(image.Raycast({45, 5}, nullptr));
}

}  // namespace
