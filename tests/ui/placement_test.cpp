/*
 * Checks how the UI is fitted to the screen: the root canvas and its scale, safe areas, layers,
 * grids, nodes that follow world objects, and popups that stay inside their bounds. Screen sizes
 * are set first, then the component is called or frames are run, and the resulting rectangles are
 * compared with worked numbers. Several checks depend on the screen size left by the step before
 * them. LoadRoot builds a small root from JSON for the cases that need one.
 */
#include <gmock/gmock.h>

#include "runtime/assets/resources.h"
#include "runtime/graphics/light.h"
#include "runtime/io/files.h"
#include "runtime/loop/screen.h"
#include "runtime/ui/image.h"
#include "runtime/ui/scroll_view.h"
#include "support/process.h"
#include "support/screen_test.h"
#include "ui/adaptation/engine_extend.h"
#include "ui/adaptation/safe_area.h"
#include "ui/placement/position_convert.h"
#include "ui/placement/ui_follow_object.h"
#include "ui/placement/ui_rect_adapte.h"
#include "ui/placement/ui_rect_inner.h"

using namespace runtime;
using namespace Engine::UIFrame;

namespace {

// Compares x and y within 0.01 and nothing else, so it takes two- and three-dimensional vectors
// alike, and z goes unchecked.
MATCHER_P2(IsAt, x, y, "") {
    *result_listener << "is at " << arg.x << ", " << arg.y;
    return std::abs(arg.x - x) < 0.01f && std::abs(arg.y - y) < 0.01f;
}

class Placement : public ScreenTest {
public:
    /// Its 3D canvas has no scaler.
    UIRoot& LoadRoot() {
        package.Write("resources/Root.json", R"({"components": [{"class": "UIRoot",
            "canvas_normal": "Normal", "canvas_focus": "Focus", "canvas_3d": "Models",
            "camera_normal": "UICamera", "camera_focus": "FocusCamera", "camera_3d": "ModelCamera"}], "children": [
          {"name": "UICamera", "components": [{"class": "Camera"}]},
          {"name": "FocusCamera", "components": [{"class": "Camera"}]},
          {"name": "ModelCamera", "components": [{"class": "Camera", "isMain": true}]},
          {"name": "Normal", "components": [{"class": "RectTransform"},
            {"class": "Canvas", "renderMode": 1, "worldCamera": "../UICamera"}, {"class": "CanvasScaler"}]},
          {"name": "Focus", "components": [{"class": "Canvas"}, {"class": "CanvasScaler"}]},
          {"name": "Models", "components": [{"class": "Canvas"}]}]})");
        // The instance is renamed because scripts look it up as CanvasMain.
        Lua("Runtime.SceneObject.Instantiate(Runtime.Resources.Load('Root')).name = 'CanvasMain'");
        return *SceneObject::FindOfType<UIRoot>();
    }
};

TEST_F(Placement, RootMatchesTheShorterSideAndPublishesTheSizes) {
    UIRoot& root = LoadRoot();
    EXPECT_EQ(root.camera_focus->depth, 12);
    EXPECT_THAT(root.camera_3d->transform().localPosition(), IsAt(0, -22));
    // The layout is made for 1334 by 750. A screen relatively wider than that keeps the height of
    // 750, so 2340 by 1080 gives 750 * 2340 / 1080 = 1625 units across. Other screens keep the
    // width of 1334, so 1024 by 768 gives 1334 * 768 / 1024 = 1000.5 units in height.
    const std::pair<Vector2, Vector2> cases[] = {{{1920, 1080}, {1334, 750.375f}},
                                                 {{1334, 750}, {1334, 750}},
                                                 {{1024, 768}, {1334, 1000.5f}},
                                                 {{2340, 1080}, {1625, 750}}};
    for (const auto& [pixels, units] : cases) {
        Screen::SetSize(pixels.x, pixels.y);
        root.Adaptation();
        RunFrames();
        EXPECT_THAT(UIRoot::ScreenSize(), IsAt(units.x, units.y));
        EXPECT_THAT(root.canvas_normal->GetComponent<RectTransform>()->size(), IsAt(units.x, units.y));
    }
    // The screen is still 1625 by 750 units from the last case. The first two paddings leave 90%
    // of the width, 1462.5. The 0.5 and -1 are not used as given: together they take 0.3 of the
    // height and leave 525. ExtendSize is half the width beyond 1334, (1462.5 - 1334) / 2 = 64.25.
    Lua("Runtime.SceneObject.Find('CanvasMain'):GetComponent(Shell.UIRoot):SetScreenPadding({0.05, 0.05, 0.5, -1})");
    EXPECT_THAT(UIRoot::RenderSize(), IsAt(1462.5f, 525));
    EXPECT_THAT(UIRoot::BaseSize(), IsAt(1334, 525));
    EXPECT_EQ(Lua("return Shell.UIRoot.ExtendSize.x"), "64.25");
    EXPECT_EQ(Errors(), "");

    // A root without its references reports an error in the log instead of throwing. The log was
    // checked to be empty just before, so the message belongs to this one.
    Add<UIRoot>();
    EXPECT_THAT(Errors(), testing::HasSubstr("UIRoot.camera_3d is missing"));
}

TEST_F(Placement, TheBuiltInCanvasIsTheRootOfThreeLayersThatFollowTheScreen) {
    files::CopyTree(Built("sample/package/resources"), package / "resources");
    SceneObject::Instantiate(*Resources::Load<SceneObject>("StartPrefab/CanvasMain")).SetName("CanvasMain");
    UIRoot* const found = SceneObject::FindOfType<UIRoot>();
    ASSERT_TRUE(found);
    UIRoot& root = *found;
    EXPECT_EQ(&root.sceneObject(), SceneObject::Find("CanvasMain"));
    EXPECT_EQ(root.camera_normal.get(), SceneObject::Find("CanvasMain/UICamera")->GetComponent<Camera>());
    EXPECT_THAT(Camera::All(),
                testing::IsSupersetOf({root.camera_3d.get(), root.camera_normal.get(), root.camera_focus.get()}));

    // Each layer is drawn through its own camera, the 3D one first and the focus one last.
    const std::pair<Canvas*, Color> layers[] = {
        {root.canvas_3d.get(), {1, 0, 0}}, {root.canvas_normal.get(), {0, 1, 0}}, {root.canvas_focus.get(), {0, 0, 1}}};
    // The squares' sides halve from layer to layer: red is 1600 wide, green 800 and blue 400. Blue
    // in the middle, then green, then red can be seen only if the layers are drawn in that order.
    float side = 1600;
    for (const auto& [layer, color] : layers) {
        RectTransform& rect = PlaceRect({}, layer);
        rect.SetAnchorMin({0.5f, 0.5f});
        rect.SetAnchorMax({0.5f, 0.5f});
        rect.SetSizeDelta({side, side / 2});
        rect.sceneObject().AddComponent<Image>().SetColor(color);
        side /= 2;
    }
    // The last number is the green width in pixels, 800 units times the scale: 800 * 1080 / 750 =
    // 1152 on the widest screen and 800 * 1024 / 1334, about 614, on the narrowest. The colour has
    // to change within two pixels of half that width from the middle.
    const std::tuple<Vector2, Vector2, int> cases[] = {
        {{2340, 1080}, {1625, 750}, 1152}, {{1334, 750}, {1334, 750}, 800}, {{1024, 768}, {1334, 1000.5f}, 614}};
    for (const auto& [pixels, units, greenEdge] : cases) {
        Screen::SetSize(pixels.x, pixels.y);
        // Adaptation is not called here; the canvas has to notice the new screen size by itself.
        const auto shot = Shot();
        EXPECT_THAT(UIRoot::ScreenSize(), IsAt(units.x, units.y));
        const int middle = pixels.x / 2, up = pixels.y / 2;
        EXPECT_EQ(shot->GetPixel(middle, up), blue) << pixels.x;
        EXPECT_EQ(shot->GetPixel(middle + greenEdge / 2 - 2, up), green) << pixels.x;
        EXPECT_EQ(shot->GetPixel(middle + greenEdge / 2 + 2, up), red) << pixels.x;
    }
    Vector2 local;
    // This relies on the 1024 by 768 screen of the last case. The point is 768 - 512 = 256 pixels
    // right of the middle, and 256 * 1334 / 1024 = 333.5 units.
    EXPECT_TRUE(
        root.CheckInRectangle(RectTransform::Of(*SceneObject::Find("CanvasMain/NormalLayer")), {768, 384}, local));
    EXPECT_THAT(local, IsAt(333.5f, 0));
    EXPECT_EQ(Errors(), "");
}

TEST_F(Placement, PanelsKeepToTheSafeArea) {
    Screen::SetSize(1080, 2400);
    // The area leaves 20 pixels free on the right, 10 at the bottom and 2400 - 2310 = 90 at the
    // top.
    Screen::SetSafeArea(Rect{0, 10, 1060, 2300});
    const auto& notch = *Place<NotchAdapter>({0, 0, 50, 50}).GetComponent<RectTransform>();
    const auto& inset = *Place<UISafeArea>({0, 0, 50, 50}).GetComponent<RectTransform>();
    // The first two panels exist before the screen shrinks, and the third is made afterwards and
    // keeps the rectangle it was placed with.
    Screen::SetSize(1080, 1920);
    const auto& plain = *Place<NotchAdapter>({0, 0, 50, 50}).GetComponent<RectTransform>();
    RunFrames();
    EXPECT_THAT(notch.offsetMax(), IsAt(0, -48));
    EXPECT_THAT(plain.offsetMax(), IsAt(50, 50));
    // Both sides are set back by the full width lost, 1080 - 1060 = 20, and top and bottom by the
    // full height lost, 10 + 90 = 100, which keeps the panel centred.
    EXPECT_THAT(inset.offsetMin(), IsAt(20, 100));
    EXPECT_THAT(inset.offsetMax(), IsAt(-20, -100));
    // The safe area keeps its distance from the top as the screen shrinks.
    EXPECT_EQ(CountLogged("适配 rect yMax2310"), 1);
    EXPECT_EQ(CountLogged("适配 rect yMax1830"), 1);
}

TEST_F(Placement, LayersAndLightMasksGoDownTheTree) {
    // Without the extra flags EX_SetLayer leaves the children alone, so the child still has layer
    // 0 at first. With both flags even the hidden child gets 8, while EX_SetActiveLayer passes it
    // by and moves just the active one to 3. The light's mask is 258 = 256 + 2: bit 8 for Model
    // and bit 1 for UI.
    EXPECT_EQ(Lua(R"lua(
        Runtime.Layers.SetName(8, "Model")
        top = Runtime.SceneObject("Top")
        local child, hidden = Runtime.SceneObject("Child", top.transform), Runtime.SceneObject("Hidden", top.transform)
        local light = child:AddComponent(Runtime.Light)
        top.transform:EX_HideChild(1)
        top:EX_SetLayer("Model", false)
        top:EX_SetLayer(8)
        local kept = child.layer
        top:EX_SetLayer(8, true, true)
        top.transform:EX_SetActiveLayer(3)
        top:Ex_SetLightCullingMask("UI||Model")
        return kept, child.layer, hidden.layer, light.cullingMask
    )lua"),
              "0 3 8 258");
    EXPECT_THAT(LuaError("top:EX_SetLayer('Sky')"), testing::HasSubstr("no layer 'Sky'"));
}

TEST_F(Placement, GridsAreSizedAndScrolledToACell) {
    auto& grid = Place<GridLayoutGroup>({0, 0, 100, 200}, &Place<ScrollView>({0, 0, 400, 200}));
    grid.SetStartAxis(Axis::Vertical);
    grid.SetSpacing({10, 10});
    for (int cell = 0; cell < 12; ++cell) PlaceRect({}, &grid);
    RectTransform& content = RectTransform::Of(grid.sceneObject());
    EngineExtend::EX_AdjustHight(&grid, 400, 4, 2, 12, 8);
    EngineExtend::EX_AdjustHight(&grid, 400, 4, 0);
    EXPECT_THAT(content.sizeDelta(), IsAt(665, 200));
    EXPECT_THAT(content.anchoredPosition(), IsAt(32.5f, 0));

    content.GetChild(2).sceneObject().SetActive(false);
    // Read as the middle of the 665-wide content, the position puts its left edge at 222.5 - 332.5
    // = -110, one cell of 100 and its spacing of 10 scrolled past.
    EngineExtend::EX_ShowLeftFirst(&content, 2);
    EXPECT_THAT(content.anchoredPosition(), IsAt(222.5f, -100));
    // Cell 9 lies too near the end to be brought to the left, so scrolling stops with the right
    // edge at 67.5 + 332.5 = 400, the width of the view.
    EngineExtend::EX_ShowLeftFirst(&content, 9);
    EXPECT_THAT(content.anchoredPosition(), IsAt(67.5f, -100));
}

TEST_F(Placement, ANodeFollowsWhatTheMainCameraSees) {
    // At this size one canvas unit is one pixel, which keeps the numbers below simple.
    Screen::SetSize(1334, 750);
    UIRoot& root = LoadRoot();
    RunFrames();
    auto& node = Place<UIFollowObject>({}, root.canvas_normal);
    SceneObject& hero = SceneObject::Create("Hero");
    node.SetUI(&root, root.canvas_normal->transform());
    node.SetFollowObject(&hero, {0, 5, 0});
    // The main camera sits at (0, -22), so the hero is 2 to the right and 1 up. At 75 units for
    // each world unit that is (150, 75), and the offset of 5 is added afterwards in canvas units.
    // From the screen's middle, (667, 375), this gives the pixel (817, 455).
    hero.transform().SetPosition({2, -21, 10});
    RunFrames();
    EXPECT_THAT(node.transform().localPosition(), IsAt(150, 80));
    EXPECT_THAT(PositionConvert::UIPointToScreenPoint(node.transform().position()), IsAt(817, 455));
    node.SetFollowUIPosition({-1, -22, 10}, UIFollowAxis::FollowX);
    EXPECT_THAT(node.transform().localPosition(), IsAt(-75, 10));
}

TEST_F(Placement, APopupTakesTheFirstCornerThatFits) {
    using Corner = UIRectAdapte::Corner;
    auto& popup = Place<UIRectAdapte>({0, 0, 40, 20});
    RectTransform& rect = *popup.GetComponent<RectTransform>();
    // SetAdapteUI throws until the popup has a CanvasGroup, whose alpha it uses to show and hide
    // the popup.
    EXPECT_THROW(popup.SetAdapteUI(&rect, &rect, {}), std::runtime_error);
    const auto& group = popup.sceneObject().AddComponent<CanvasGroup>();
    // The popup is 40 by 20 on a 200 by 100 screen. Lower right is tried first. A target at x 180
    // would push it to 190 + 40 = 230, so it goes left; one at y 0 would push it to -20, so it
    // goes up. When no corner fits, it takes the lower right even though it then lies off the
    // screen.
    const std::tuple<Rect, Corner, Vector2> cases[] = {{{50, 50, 10, 10}, Corner::RightBotton, {60, 30}},
                                                       {{180, 50, 10, 10}, Corner::LeftBotton, {140, 30}},
                                                       {{50, 0, 10, 10}, Corner::RightTop, {60, 10}},
                                                       {{180, 0, 10, 10}, Corner::LeftTop, {140, 10}},
                                                       {{0, 0, 200, 100}, Corner::RightBotton, {200, -20}}};
    for (const auto& [target, corner, lowerLeft] : cases) {
        popup.SetAdapteUI(&PlaceRect(target), &rect, Corner{7});
        EXPECT_EQ(popup.GetCorner(), corner);
        EXPECT_THAT(rect.GetWorldCorners()[0], IsAt(lowerLeft.x, lowerLeft.y));
    }
    EXPECT_EQ(group.alpha, 1);
    // With no target the popup is made transparent, not destroyed.
    popup.SetAdapteUI(nullptr, &rect, {});
    EXPECT_EQ(group.alpha, 0);
}

TEST_F(Placement, AWrapperFitsItsChildrenAndFlipsToStayInside) {
    auto& wrapper = Place<UIRectInner>({0, 0, 5, 5});
    wrapper.sceneObject().AddComponent<CanvasGroup>();
    RectTransform& child = PlaceRect({0, 0, 40, 20}, &wrapper);
    RectTransform& target = PlaceRect({100, 50, 10, 10});
    wrapper.SetTarget(&target);
    wrapper.SetInnerRect(canvas.GetComponent<RectTransform>(), 10);
    // The child's upper right corner touches the target's lower left: 100 - 40 = 60 and 50 - 20 =
    // 30. The index is that of the child's touching corner in the order of GetWorldCorners.
    EXPECT_EQ(wrapper.GetCornerIndex(), 2);
    EXPECT_THAT(child.GetWorldCorners()[0], IsAt(60, 30));

    // Below and to the left there is no room for a child 40 wide any more, so the next frame flips
    // it to the target's upper right, at (25, 25).
    target.SetAnchoredPosition({20, 20});
    RunFrames();
    EXPECT_EQ(wrapper.GetCornerIndex(), 0);
    EXPECT_THAT(child.GetWorldCorners()[0], IsAt(25, 25));

    // A width of 195 would fit the canvas's 200 but not once the 10 given to SetInnerRect is kept
    // free. The wrapper then logs once and stays at the corner it had.
    child.SetSizeDelta({195, 20});
    EXPECT_FALSE(wrapper.CheckInner({1, 1}));
    EXPECT_EQ(wrapper.GetCornerIndex(), 0);
    EXPECT_EQ(CountLogged("UIRectInner的内容超出了限定的Rect大小！"), 1);
}

}  // namespace
