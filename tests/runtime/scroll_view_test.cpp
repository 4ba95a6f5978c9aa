/*
 * Checks how a ScrollView moves its content under drags, the wheel and flings, and what happens at
 * the ends. A simulated User acts on the view while frames run, and Scrolled turns the normalized
 * position into a distance from the top, which the tests compare. The content is also wider than
 * the view, but horizontal movement is off.
 */
#include "runtime/ui/scroll_view.h"

#include "runtime/ui/image.h"
#include "support/fixtures.h"
#include "support/screen.h"
#include "support/user.h"

using namespace runtime;

/// A view 200 high over content 1,200 high, at its top.
class Scrolling : public testing::Test, public ScreenSandbox {
protected:
    Scrolling() {
        view.content = &Place<Image>({0, -1000, 400, 1200}, &view).rectTransform();
        view.horizontal = false;
    }
    // The normalized position is 1 at the top and 0 at the bottom, over 1,200 - 200 = 1,000 of
    // travel; past the top the result is negative.
    float Scrolled() const { return (1 - view.verticalNormalizedPosition()) * 1000; }

    ScrollView& view = Place<ScrollView>({0, -50, 200, 200});
    User user{*this};
};

TEST_F(Scrolling, TheContentFollowsADragOrTheWheelOnItsFreeAxisAndSaysSoOnce) {
    std::vector<Vector2> announced;
    RunFrames();
    view.onValueChanged.Add([&](Vector2 position) { announced.push_back(position); });
    user.Drag(view, {-50, 250}, 1);
    RunSeconds(0.5);
    EXPECT_NEAR(Scrolled(), 250, 3);
    // 250 of 1,000 gives 1 - 0.25 = 0.75, and x stays 0 despite the sideways part of the drag.
    EXPECT_EQ(announced.front(), (Vector2{0, 0.75f}));

    view.SetVerticalNormalizedPosition(0.5f);
    announced.clear();
    RunFrames(5);
    EXPECT_THAT(announced, ElementsAre(Vector2{0, 0.5f}));
    user.Scroll(view, {0, -2});
    // From the middle, 500, two notches add 60 each.
    EXPECT_NEAR(Scrolled(), 620, 0.01);
    user.Scroll(view, {0, 100});
    EXPECT_NEAR(Scrolled(), 0, 0.01);
}

TEST_F(Scrolling, AFlingCoastsToAStopUnlessItIsCaught) {
    user.Fling(view, {0, 80});
    RunSeconds(5);
    EXPECT_GT(Scrolled(), 300);
    EXPECT_EQ(view.velocity, Vector2{});

    user.Fling(view, {0, -80});
    user.Press(view);
    const float caught = Scrolled();
    RunSeconds(1);
    EXPECT_EQ(Scrolled(), caught);
}

TEST_F(Scrolling, PastItsEndTheContentStretchesAndReturnsOrIsClamped) {
    user.Press(view);
    user.MoveBy({0, -300});
    // Beyond the end the content moves, but by less than half of the finger's 300.
    EXPECT_LT(Scrolled(), -20);
    EXPECT_GT(Scrolled(), -150);
    user.Release();
    RunSeconds(2);
    EXPECT_NEAR(Scrolled(), 0, 0.01);

    view.movement = ScrollView::Movement::Clamped;
    user.Fling(view, {0, -300});
    EXPECT_NEAR(Scrolled(), 0, 0.01);
}
