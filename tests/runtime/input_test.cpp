/*
 * Feeds pointer events into Input and checks the state that the following frames show, in C++ and
 * from Lua.
 */
#include "runtime/input/input.h"

#include "support/fixtures.h"

using namespace runtime;
using InputState = RuntimeTest;

TEST_F(InputState, AClickWithinOneFrameShowsForThatFrameOnly) {
    Input::Feed({PointerInput::Press, {3, 4}});
    Input::Feed({PointerInput::Release, {5, 6}});
    const char* ask = "local I = Runtime.Input; return I.WasButtonPressed(), I.WasButtonReleased(), I.IsButtonHeld()";
    RunFrames();
    // Both events fell into one frame, so the press and the release both show although the button
    // is no longer held.
    EXPECT_EQ(Lua(ask), "true true false");
    EXPECT_EQ(Input::mousePosition(), (Vector2{5, 6}));
    RunFrames();
    EXPECT_EQ(Lua(ask), "false false false");
}

TEST_F(InputState, TheFirstFingerActsAsTheMouseAndAResetLetsAllGo) {
    Input::Feed({PointerInput::Press, {1, 1}, 0});
    Input::Feed({PointerInput::Press, {2, 2}, 1});
    Input::Feed({PointerInput::Release, {2, 2}, 1});
    RunFrames();
    // The second finger neither moves the mouse nor, by lifting, lets go of the button that the
    // first one holds.
    EXPECT_EQ(Input::mousePosition(), (Vector2{1, 1}));
    EXPECT_TRUE(Input::IsButtonHeld());
    EXPECT_EQ(Input::touches().size(), 1u);

    Input::Reset();
    RunFrames();
    EXPECT_FALSE(Input::IsButtonHeld());
    EXPECT_THAT(Input::touches(), IsEmpty());
}
