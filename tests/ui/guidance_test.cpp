/*
 * Checks the parts that point a player at one control: a mask with a clear area over its target,
 * overlays with a hole cut in them, and an action run by clicks on buttons other than the wanted
 * one. A green page fills the screen behind them and the covers are red, so a pixel tells whether
 * a spot is open. A raycast at the same point tells which object would get the click.
 */
#include <gmock/gmock.h>

#include "runtime/input/raycast.h"
#include "support/screen_test.h"
#include "support/user.h"
#include "ui/guidance/guide_event.h"
#include "ui/guidance/guide_mask.h"
#include "ui/guidance/ui_hole.h"

using namespace runtime;

namespace {

class Guidance : public ScreenTest {
public:
    Guidance() { page.SetColor({0, 1, 0}); }

    Button& PlaceButton(Rect area, const Component* parent = nullptr) {
        return Place<Image>(area, parent).sceneObject().AddComponent<Button>();
    }

    Image& page = Place<Image>({0, 0, 200, 100});
};

TEST_F(Guidance, TheMaskLeavesItsTargetClearAndIsHitOnlyThere) {
    canvas.SetRenderMode(RenderMode::Camera);
    canvas.SetWorldCamera(&Add<Camera>("UICamera"));
    // The target has no size of its own and is stretched over its 40 by 30 parent. The hole must
    // therefore come from its resolved bounds, x 120 to 160 and y 20 to 50, which the points below
    // probe two units or less from the edges.
    RectTransform& target = PlaceRect({}, &PlaceRect({120, 20, 40, 30}));
    target.SetAnchorMax({1, 1});
    auto& mask = Place<GuideMask>({0, 0, 200, 100});
    mask.SetColor({1, 0, 0});
    RectTransform& area = PlaceRect({}, &mask);
    // Play throws as long as the mask has no child named TargetArea. After the renaming and Init,
    // the mask still draws nothing until Play is called.
    EXPECT_THROW(mask.Play(target.sceneObject()), std::runtime_error);
    area.SetName("TargetArea");
    mask.Init();
    EXPECT_EQ(PixelAt(10, 10), green);

    mask.Play(target.sceneObject());
    const std::pair<Vector2, bool> cases[] = {{{121, 21}, true},  {{158, 48}, true},  {{118, 30}, false},
                                              {{162, 30}, false}, {{140, 18}, false}, {{140, 52}, false}};
    for (const auto& [point, inHole] : cases) {
        EXPECT_EQ(PixelAt(point.x, point.y), inHole ? green : red) << point.x << ", " << point.y;
        // Hits run opposite to what is drawn: the mask catches clicks in the clear hole and lets
        // them through to the page where it is red.
        EXPECT_EQ(Raycast(point).object, inHole ? &mask.sceneObject() : &page.sceneObject());
    }
    // A target that stays put must not make the mask rebuild its mesh every frame.
    const int64_t built = Graphic::rebuildCount();
    RunFrames(3);
    EXPECT_EQ(Graphic::rebuildCount(), built);
    area.sceneObject().SetActive(false);
    EXPECT_EQ(PixelAt(140, 30), red);
}

TEST_F(Guidance, AHoleShowsAndLetsThroughWhatIsBehindItsOverlay) {
    auto& hole = Place<Image>({50, 20, 40, 40}).sceneObject().AddComponent<UIHole>();
    // The hole's own image would otherwise be drawn in the opening and hide the green page.
    hole.showMaskGraphic = false;
    // The offset cancels the parent's position, so the overlay covers the whole screen although it
    // is a child of the hole.
    auto& overlay = Place<UIHoleImage>({-50, -20, 200, 100}, &hole);
    overlay.SetColor({1, 0, 0});
    // It draws nothing, so its corner stays red, yet it takes the hit from the overlay beneath.
    const auto& catcher = Place<EmptyRaycast>({180, 0, 20, 20});
    const std::tuple<Vector2, Color32, const Component*> cases[] = {
        {{70, 40}, green, &page}, {{48, 40}, red, &overlay}, {{190, 10}, red, &catcher}};
    for (const auto& [point, color, hit] : cases) {
        EXPECT_EQ(PixelAt(point.x, point.y), color);
        EXPECT_EQ(Raycast(point).object, &hit->sceneObject());
    }
    hole.SetEnabled(false);
    EXPECT_EQ(PixelAt(70, 40), red);
    EXPECT_EQ(Raycast({70, 40}).object, &overlay.sceneObject());
}

TEST_F(Guidance, AnOverlayUnderNestedMasksShowsOutsideWhereBothDrew) {
    auto& outer = Place<Image>({20, 20, 160, 60}).sceneObject().AddComponent<Mask>();
    auto& inner = Place<Image>({40, 10, 40, 40}, &outer).sceneObject().AddComponent<Mask>();
    outer.showMaskGraphic = inner.showMaskGraphic = false;
    Place<UIHoleImage>({-60, -30, 200, 100}, &inner).SetColor({1, 0, 0});
    // On screen the outer mask spans x 20 to 180 and the inner one x 60 to 100. The points lie in
    // both, in the outer alone and in neither; being inside one mask is not enough to open the
    // overlay.
    const std::pair<Vector2, Color32> cases[] = {{{80, 50}, green}, {{30, 50}, red}, {{5, 5}, red}};
    for (const auto& [point, color] : cases) EXPECT_EQ(PixelAt(point.x, point.y), color) << point.x;
}

TEST_F(Guidance, OnlyOtherButtonsCallTheLatestAction) {
    const auto named = [](Component& component, const char* name) {
        component.SetName(name);
        return &component;
    };
    RectTransform& panel = PlaceRect({});
    const Component* content = named(PlaceRect({}, &panel), "PanelContent");
    named(PlaceButton({0, 0, 20, 20}, named(PlaceRect({}, content), "NodeFinger")), "FingerBtn");
    named(PlaceButton({30, 0, 20, 20}, named(PlaceRect({}, content), "NodeDialog")), "NextBtn");
    auto& guide = panel.sceneObject().AddComponent<GuideEvent>();
    Button& wanted = PlaceButton({60, 0, 20, 20});
    Button& other = PlaceButton({90, 0, 20, 20});
    Button& hidden = PlaceButton({120, 0, 20, 20});

    std::string calls;
    guide.AddGuideClickAct(&wanted, [&] { calls += "old "; });
    // This button is inactive while the second action is set, so that action is not tied to it
    // even though it is shown again before the clicks.
    hidden.sceneObject().SetActive(false);
    guide.AddGuideClickAct(&wanted, [&] { calls += "new "; });
    hidden.sceneObject().SetActive(true);
    User user(*this);
    // The clicks go to FingerBtn, NextBtn, wanted, other and hidden, in that order. The single
    // "new " comes from other; the second action has replaced the first.
    for (const float x : {10, 40, 70, 100, 130}) user.Click({x, 10});
    guide.ClearGuideClickAct();
    user.Click(other);
    EXPECT_EQ(calls, "new ");
}

}  // namespace
