/*
 * Drives the Lua call slot, the message bus and the fixed-step scheduler, and compares the text
 * that their callbacks leave behind. In the Scheduler fixture, Every registers a callback built by
 * Mark, which appends to fired, and Passes steps the tasks and hands that text back. As the text
 * holds label and pass number, one comparison checks order, timing and count together.
 */
#include "core/calls/icall.h"
#include "core/time/time_sys.h"
#include "runtime/loop/time.h"
#include "support/fixtures.h"

using namespace QX::Framework;

using Calls = RuntimeTest;

TEST_F(Calls, ASlotRunsItsDelegateThenItsFunctionAndGivesItsHandleBackAfterAnError) {
    // The delegate assigns seen and the function appends to it, so "d1xf1x" proves their order.
    // Clean drops the function but keeps the delegate, hence "d2y". A single table argument is
    // spread into a and b.
    EXPECT_EQ(Lua(R"(local seen
        entry = Shell.QXEntry()
        entry:SetInvoker(function(a, b) seen = "d" .. a .. b end)
        entry:SetEntryFunction(function(a, b) seen = seen .. "f" .. a .. b end)
        entry:Call({1, "x"})
        local both = seen
        entry:Clean()
        entry:Call(2, "y")
        return both, seen)"),
              "d1xf1x d2y");

    // Disposing puts this handle back in the pool. Getting the same one after the failing call
    // shows that the error did not keep it.
    const std::shared_ptr<ICall> pooled = ICall::Get({});
    pooled->Dispose();
    EXPECT_THAT(LuaError("entry:SetEntryFunction(function() error('boom') end); entry:Call(1, 2)"), HasSubstr("boom"));
    EXPECT_EQ(ICall::Get({}), pooled);
    EXPECT_THAT(LuaError("entry:SetEntryFunction(5); entry:Call(1, 2)"), HasSubstr("cannot call number"));
}

TEST_F(Calls, AMessageReachesEachHandlerOnceAsTheyWereWhenItBegan) {
    // A removes itself and B and adds C during message 1, yet B still hears that message and C
    // does not. The repeated B runs once, and nil is ignored. In message 2 the error from C keeps
    // B from running.
    EXPECT_EQ(Lua(R"(local bus, seen = QX.QxMessager(), ""
        local function B(x) seen = seen .. "b" .. x end
        local function C(x) seen = seen .. "c" .. x; error("stop") end
        local function A(x) seen = seen .. "a" .. x; bus:UnRegister("m", A); bus:UnRegister("m", B); bus:Register("m", C) end
        bus:Register("m", A); bus:Register("m", B); bus:Register("m", B); bus:Register("m", nil)
        bus:Act("m", {1}); bus:Act("other", {})
        bus:Register("m", B)
        return pcall(bus.Act, bus, "m", {2}), seen)"),
              "false a1b1c2");
}

class Scheduler : public RuntimeTest {
protected:
    /// A callback that writes its label and the number of the pass.
    TaskCallback Mark(const std::string& label, TaskCallback then = nullptr) {
        return [=, this](int tid) {
            fired += label + std::to_string(pass) + " ";
            if (then) then(tid);
        };
    }
    std::string Passes(int count) {
        for (; count > 0; --count) {
            ++pass;
            tasks.FixedUpdate();
        }
        return std::exchange(fired, "");
    }
    int Every(float milliseconds, uint32_t count, TaskCallback callback) {
        return tasks.AddTimeTask(std::move(callback), milliseconds, count, PETimeUnit::Millsecond, false);
    }

    TimeSys& tasks = TimeSys::Instance();
    std::string fired;
    int pass = 0;
};

TEST_F(Scheduler, TasksFireByStepsPassesOrTheRealClock) {
    EXPECT_EQ(Every(100, 2, Mark("t")), 1);
    tasks.AddFrameTask(Mark("f"), 1, 1);
    const int endless = tasks.AddFrameTask(Mark("g"), 4, 0);
    // A pass is worth 20 milliseconds, so 100 of them take five passes. After firing at 5 and 10,
    // t has used up its count of 2 and can't be deleted any more; a count of 0 has no end.
    EXPECT_EQ(Passes(15), "f1 g4 t5 g8 t10 g12 ");
    EXPECT_FALSE(tasks.DeleteTimeTask(1));
    EXPECT_TRUE(tasks.DeleteFrameTask(endless));

    tasks.AddTimeTask(Mark("r"), 1, 0, PETimeUnit::Second, true);
    runtime::Time::Advance(3.5);
    // 3.5 seconds hold three whole intervals, and the backlog is worked off one firing per pass.
    EXPECT_EQ(Passes(5), "r16 r17 r18 ");
}

TEST_F(Scheduler, ACallbackMayChangeAnyTaskOrFail) {
    Every(20, 0, Mark("a", [&](int tid) {
              tasks.DeleteTimeTask(tid);
              tasks.DeleteTimeTask(tid + 1);
              Every(20, 1, Mark("added"));
          }));
    Every(20, 0, Mark("deleted"));
    Every(20, 1, Mark("b", [&](int tid) {
              tasks.ReplaceTimeTask(tid, Mark("replaced"), 40, 1, PETimeUnit::Millsecond, false);
          }));
    Every(20, 2, Mark("fails", [](int) { throw std::runtime_error("boom"); }));
    tasks.AddFrameTask(Mark("f", [&](int tid) { tasks.DeleteFrameTask(tid); }), 1, 0);
    tasks.AddFrameTask(Mark("g"), 1, 1);
    // Time tasks run before frame tasks within a pass. The deleted neighbour is skipped although
    // it was due, the added task waits for pass 2, and the replacement counts its 40 milliseconds
    // from pass 1.
    EXPECT_EQ(Passes(5), "a1 b1 fails1 f1 g1 fails2 added2 replaced3 ");
    EXPECT_EQ(Errors(), "[LOG][E]:boom\n");

    const int last = Every(20, 0, Mark("clears", [&](int) { tasks.ClearAllTimeTask(); }));
    Every(20, 0, Mark("cleared"));
    EXPECT_EQ(Passes(2), "clears6 ");
    EXPECT_EQ(Every(20, 1, nullptr), last + 2);
}

TEST_F(Scheduler, TasksKeepTheirOrderAndIdsWhileOthersComeAndGo) {
    std::vector<int> ids;
    for (int task = 0; task < 12; ++task) {
        const std::string label(1, static_cast<char>('a' + task));
        ids.push_back(task % 2 ? tasks.AddFrameTask(Mark(label), 1, 0) : Every(20, 0, Mark(label)));
    }
    for (int task = 0; task < 12; ++task) {
        if (task % 3) {
            EXPECT_TRUE(tasks.DeleteTimeTask(ids[task]) || tasks.DeleteFrameTask(ids[task]));
        }
    }
    EXPECT_EQ(Passes(1), "a1 g1 d1 j1 ");
    EXPECT_FALSE(tasks.DeleteFrameTask(ids[0]));
    EXPECT_FALSE(tasks.ReplaceTimeTask(ids[3], nullptr, 20, 0, PETimeUnit::Millsecond, false));
    EXPECT_TRUE(tasks.ReplaceFrameTask(ids[3], Mark("D"), 1, 1));
    EXPECT_TRUE(tasks.DeleteTimeTask(ids[0]));
    // The replacement D keeps the place of d ahead of j, and fires once.
    EXPECT_EQ(Passes(2), "g2 D2 j2 g3 j3 ");
}
