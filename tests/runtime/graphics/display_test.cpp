/*
 * Pushes SDL events into a running loop and checks what components, Input and Application make of
 * them. Send runs frames straight after each push, so the next check sees the event handled. The
 * last test starts the shell as its own process instead, because it judges exit status and error
 * output.
 */
#include <SDL.h>

#include "runtime/input/input.h"
#include "runtime/loop/screen.h"
#include "support/process.h"
#include "support/screen_test.h"

using namespace runtime;

namespace {

class DisplayTest : public ScreenTest {
protected:
    DisplayTest() { Shot(); }

    void Send(SDL_Event event) {
        SDL_PushEvent(&event);
        RunFrames();
    }
    void SendToWindow(SDL_WindowEventID what) { Send({.window = {.type = SDL_WINDOWEVENT, .event = Uint8(what)}}); }
};

struct Witness : Component {
    void OnPause(bool paused) override { heard += paused ? "paused " : "resumed "; }
    void OnFocus(bool focused) override { heard += focused ? "focused " : "unfocused "; }
    std::string heard;
};

TEST_F(DisplayTest, FocusMinimisingAndClosingReachTheProgram) {
    const auto& witness = Add<Witness>();
    for (const auto what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                            SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SendToWindow(what);
    }
    // The callbacks append in order, so one that is missing, doubled or out of turn changes the
    // string.
    EXPECT_EQ(witness.heard, "unfocused paused resumed focused ");
    Send({.type = SDL_QUIT});
    EXPECT_TRUE(Application::isQuitting());
}

TEST_F(DisplayTest, PointersArriveInScreenPixelsFromTheBottom) {
    Screen::SetSize(400, 200);
    EXPECT_EQ(Shot()->size(), Screen::size());
    Send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .x = 10, .y = 0}});
    EXPECT_TRUE(Input::WasButtonPressed(PointerButton::Secondary));
    // The click counts at its pixel's centre, with two screen pixels to a window unit: (10 + 0.5)
    // * 2 = 21, and from the bottom 200 - 0.5 * 2 = 199.
    EXPECT_LT((Input::mousePosition() - Vector2{21, 199}).magnitude(), 0.01f);

    const auto finger = [&](Uint32 type, SDL_FingerID name) {
        Send({.tfinger = {.type = type, .fingerId = name, .x = 0.5f, .y = 0.25f}});
    };
    finger(SDL_FINGERDOWN, 700);
    finger(SDL_FINGERDOWN, 701);
    finger(SDL_FINGERUP, 700);
    finger(SDL_FINGERDOWN, 702);
    // Finger 700 got number 0 and 701 got 1; once 700 lifts, 702 takes the free 0 but is listed
    // after the older touch. The height is (1 - 0.25) * 200 = 150.
    EXPECT_THAT(Input::touches(),
                ElementsAre(testing::FieldsAre(1, Vector2{200, 150}), testing::FieldsAre(0, Vector2{200, 150})));
}

TEST(Display, WithoutAContextOneLinePointsToHeadless) {
    const TempFolder data;
    const auto run = [&](const std::string& driver) {
        return RunProgram({"env", "SDL_VIDEODRIVER=" + driver, Built("qxshell"), "--package", Built("sample/package"),
                           "--data", data.path(), "--frames", "2"});
    };
    const auto failed = run("dummy");
    EXPECT_EQ(failed.status, 2);
    // The pattern must match the whole output, so a second line would fail.
    EXPECT_THAT(failed.err, testing::MatchesRegex("qxshell: [^\n]*--headless[^\n]*\n"));
    EXPECT_EQ(run("offscreen").status, 0);
}

}  // namespace
