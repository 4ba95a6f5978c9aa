/*
 * Checks the order of stages within a frame, the pause, focus and quit callbacks, fixed steps and
 * the pacing of Loop::Run. Small components and a routine append words to one shared trail, which
 * TakeTrail returns and empties, so an expectation covers only what happened since the last call.
 * Time is moved by hand with Time::Advance where a test needs a frame of a certain length.
 */
#include "runtime/loop/loop.h"
#include "runtime/base/class_info.h"
#include "runtime/loop/time.h"
#include "support/fixtures.h"

using namespace runtime;

namespace {

std::string trail;

void Mark(const std::string& what) { trail += what + " "; }
std::string TakeTrail() { return std::exchange(trail, ""); }

/// Marks the trail in every callback that it has.
class Stager final : public Component {
public:
    void Note(const std::string& what) { Mark(what); }

private:
    void OnStart() override { Mark("start"); }
    void OnFixedStep() override { Mark("fixed"); }
    void OnFrame() override { Mark("frame"); }
    void OnLateFrame() override { Mark("late"); }
    void OnDestroy() override { Mark("destroyed"); }
    void OnPause(bool paused) override { Mark(paused ? "pause" : "resume"); }
    void OnFocus(bool focused) override { Mark(focused ? "focus" : "blur"); }
    void OnQuit() override { Mark("quit"); }
};

class Starter final : public Component {
    void OnStart() override { Mark("new-start"); }
};

class Mortal final : public Component {
    void OnDestroy() override { Mark("deferred-destroy"); }
};

class StepCounter final : public Component {
public:
    int steps = 0;

private:
    void OnFixedStep() override { ++steps; }
};

[[maybe_unused]] const Description descriptions[] = {
    Describe<Stager, Component>("Test.Stager").Message("Note", &Stager::Note),
};

Routine Stages() {
    while (true) {
        co_await NextFrame();
        Mark("routine");
        co_await EndOfFrame();
        Mark("end-of-frame");
    }
}

using Loops = RuntimeTest;

TEST_F(Loops, AFrameRunsItsStagesInOrder) {
    const std::pair<Phase, const char*> phases[] = {
        {Phase::Contacts, "contacts"}, {Phase::Input, "input"}, {Phase::Tweens, "tweens"},
        {Phase::Layout, "layout"},     {Phase::Draw, "draw"},   {Phase::FrameEnd, "frame-end"},
    };
    Stager& stager = Add<Stager>("Stage");
    // Gets the stager's own start out of the way, so that only Starter's falls in the frame under
    // test.
    RunFrames();
    for (const auto& [phase, name] : phases) Loop::On(phase).Add([name] { Mark(name); });
    stager.StartRoutine(Stages());
    SceneObject::Create("Doomed").AddComponent<Mortal>().Destroy();
    Add<Starter>();
    Loop::PostNativeMessage("Stage", "Note", "message");
    TakeTrail();

    RunFrames();
    // Destroy was called before this frame, yet OnDestroy waits until the end-of-frame routines
    // are done. The posted message arrives before new components start.
    EXPECT_EQ(TakeTrail(),
              "fixed contacts input message new-start frame routine tweens late layout draw end-of-frame "
              "deferred-destroy frame-end ");
}

TEST_F(Loops, PauseFocusAndQuitReachEachComponentOnceForEachChange) {
    Add<Stager>();
    RunFrames();
    TakeTrail();

    Loop::SetPaused(true);
    Loop::SetPaused(true);
    RunFrames(2);
    // Two equal calls give one pause, and the two frames add nothing: while paused, components get
    // no frames unless runInBackground is set.
    EXPECT_EQ(TakeTrail(), "pause ");
    Application::runInBackground = true;
    RunFrames();
    EXPECT_THAT(TakeTrail(), HasSubstr("frame"));
    Loop::SetPaused(false);
    Loop::SetFocused(false);
    Loop::SetFocused(false);
    Loop::SetFocused(true);
    EXPECT_EQ(TakeTrail(), "resume blur focus ");

    Loop::Shutdown();
    EXPECT_EQ(TakeTrail(), "quit destroyed ");
}

TEST_F(Loops, FixedStepsKeepUpWithScaledGameTimeAndALongStallIsCutShort) {
    Time::SetFixedDeltaTime(0.01f);
    StepCounter& counter = Add<StepCounter>();
    RunFrames();
    struct Case {
        float scale;
        double frame;
        int steps;
        float delta;
    };
    // The steps are the scaled frame divided by 0.01, so 0.5 * 0.02 gives one. The stall of 5
    // seconds is cut to 1/3 second of game time, which holds 33 whole steps, while
    // unscaledDeltaTime still reports all 5.
    const Case cases[] = {{1, 0.02, 2, 0.02f}, {0.5f, 0.02, 1, 0.01f}, {0, 0.02, 0, 0}, {1, 5, 33, 1 / 3.0f}};
    for (const auto& [scale, frame, steps, delta] : cases) {
        Time::SetTimeScale(scale);
        counter.steps = 0;
        const double gameTime = Time::gameTime();
        Time::Advance(frame);
        Loop::Step();
        EXPECT_EQ(counter.steps, steps) << scale << " " << frame;
        EXPECT_FLOAT_EQ(Time::deltaTime(), delta);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), static_cast<float>(frame));
        EXPECT_NEAR(Time::gameTime() - gameTime, delta, 1e-6);
    }
    // A scale of 0 is a valid standstill, as the third case shows, but a fixed step of 0 could not
    // use up any time.
    EXPECT_THROW(Time::SetTimeScale(-1), std::invalid_argument);
    EXPECT_THROW(Time::SetFixedDeltaTime(0), std::invalid_argument);
}

/// Notes the clock at the start of each frame, and can make one frame late.
class Pacer final : public Component {
public:
    std::vector<double> starts;
    // Counts from 1, as it is compared after the start is stored; 0 makes no frame late.
    size_t lateFrame = 0;

private:
    void OnFrame() override {
        starts.push_back(Time::realTime());
        if (starts.size() == lateFrame) Time::Advance(0.1);
        if (starts.size() == 10) Application::Quit();
    }
};

TEST_F(Loops, RunKeepsToTheFrameRateAndALateFrameEarnsNoBurst) {
    // The next frame is due 1/rate after the last due time, or now if that has passed: at 1.5 the
    // slot at about 1.017 is gone, so the answer is 1.5 and missed frames are not made up. A rate
    // of 0 means no wait.
    const std::tuple<double, double, int, double> dues[] = {
        {1, 1.001, 60, 1 + 1 / 60.0}, {1, 1.5, 60, 1.5}, {1, 1.001, 30, 1 + 1 / 30.0}, {1, 1.25, 0, 1.25}};
    for (const auto& [due, now, rate, next] : dues) EXPECT_DOUBLE_EQ(NextFrameDue(due, now, rate), next);

    Pacer& pacer = Add<Pacer>();
    pacer.lateFrame = 3;
    Loop::Run(5);
    ASSERT_EQ(pacer.starts.size(), 5);
    // The clock jumps after the third start is noted, so the delay shows in the third gap, and the
    // fourth is back to 1/60.
    const double gaps[] = {1 / 60.0, 1 / 60.0, 0.1, 1 / 60.0};
    for (size_t gap = 0; gap < std::size(gaps); ++gap)
        EXPECT_NEAR(pacer.starts[gap + 1] - pacer.starts[gap], gaps[gap], 1e-6) << gap;

    // Without a count the loop goes on until Pacer quits at its tenth start.
    Loop::Run();
    EXPECT_EQ(pacer.starts.size(), 10);
}

}  // namespace
