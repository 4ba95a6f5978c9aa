/*
 * Measures the running costs of the script binding, idle components, the task scheduler and a
 * module at work. Each benchmark builds its own sandbox and compares two loads in it or two sizes
 * of one load, so the machine's speed largely cancels out. Allocations and memory are compared
 * with fixed limits instead.
 */
#include <lua.hpp>

#include "core/time/time_sys.h"
#include "measure.h"
#include "modules/game_types_mgr.h"
#include "script/api.h"
#include "support/shell_sandbox.h"

using namespace QX::Framework;

namespace {

struct Counter final : runtime::Object {
    int Add(int amount) { return total += amount; }
    int total = 0;
};

const script::Binding binding([](script::Api& api) {
    api.Class<Counter>("Counter").Constructor<>().Method("Add", &Counter::Add).Field("total", &Counter::total);
});

// Does the same work as the bound method, including the check of the object's type, and leaves one
// result on the stack.
int AddByHand(lua_State* state) {
    auto* total = static_cast<int*>(luaL_checkudata(state, 1, "ByHand"));
    lua_pushinteger(state, *total += static_cast<int>(luaL_checkinteger(state, 2)));
    return 1;
}

/// Sets the global `byHand` to a userdata whose methods are in a plain table: the fastest that Lua offers.
void BindByHand(lua_State* state) {
    *static_cast<int*>(lua_newuserdatauv(state, sizeof(int), 0)) = 0;
    // The stack now holds the userdata with its metatable above it. The methods table goes on top,
    // receives the function, and is then popped into `__index`; the last two calls pop the
    // metatable and the userdata, so nothing is left behind.
    luaL_newmetatable(state, "ByHand");
    lua_newtable(state);
    lua_pushcfunction(state, AddByHand);
    lua_setfield(state, -2, "Add");
    lua_setfield(state, -2, "__index");
    lua_setmetatable(state, -2);
    lua_setglobal(state, "byHand");
}

}  // namespace

FIGURES(BoundMethod) {
    Sandbox sandbox;
    sandbox.lua().Protect(&BindByHand);
    // `Call` fetches the method once, so its loop shows the call alone, while `LookUpAndCall`
    // finds it anew in each of the million turns.
    sandbox.Lua(R"(bound = Shell.Counter()
        function Call(object) local add = object.Add; for i = 1, 1000000 do add(object, 1) end end
        function LookUpAndCall(object) for i = 1, 1000000 do object:Add(1) end end)");
    // The argument is appended to the function's name, so that "Call" becomes `Call(bound)` and
    // `Call(byHand)`, and the loop's own cost is in both times.
    const auto ratio = [&](const std::string& loop) {
        return TimeRatio([&] { sandbox.Lua(loop + "(bound)"); }, [&] { sandbox.Lua(loop + "(byHand)"); });
    };
    Report("bound method / hand-written C function", ratio("Call"), 1.25);
    Report("the same with the look-up, on a class that also has fields", ratio("LookUpAndCall"), 1.25);
}

FIGURES(IdleObjects) {
    Sandbox sandbox;
    // The components of earlier calls stay in the sandbox: 100 and then 9,900 more make 10,000.
    // The smaller measurement therefore has to come first.
    const auto frameWith = [&](int more) {
        for (int count = 0; count < more; ++count) sandbox.Add<runtime::Component>();
        sandbox.RunFrames(3);
        double best = 1;
        for (int round = 0; round < 9; ++round) best = std::min(best, SecondsOf([&] { sandbox.RunFrames(20'000); }));
        return best;
    };
    const double few = frameWith(100);
    Report("frame with 10,000 idle objects / with 100", frameWith(9'900) / few, 2);
}

FIGURES(ManyTasks) {
    const Sandbox sandbox;
    const auto addFireAndDelete = [](int count) {
        TimeSys scheduler;
        std::vector<int> ids;
        // Half are time tasks and half are frame tasks, so 10,000 means 5,000 of each kind.
        for (int task = 0; task < count / 2; ++task) {
            ids.push_back(scheduler.AddTimeTask([](int) {}, 1, 0, PETimeUnit::Millsecond, false));
            ids.push_back(scheduler.AddFrameTask([](int) {}, 1, 0));
        }
        scheduler.FixedUpdate();
        // The ids of both kinds are in one list, so an id that is not deleted as a time task is
        // tried as a frame task.
        for (const int id : ids) scheduler.DeleteTimeTask(id) || scheduler.DeleteFrameTask(id);
        scheduler.FixedUpdate();
    };
    Report("adding, firing and deleting 100,000 tasks / 10,000",
           TimeRatio([&] { addFireAndDelete(100'000); }, [&] { addFireAndDelete(10'000); }), 15);
}

FIGURES(RunningModule) {
    ShellSandbox sandbox;
    sandbox.Boot(
        {{"Hall/ScriptLua/LuaMain.lua",
          "function InitGame() host, ballast = Shell.QX.Framework.GameTypesMgr.curretItem, ('x'):rep(100000) "
          // Shell objects that hold something of the module's own, as modules keep them.
          "Bus = Shell.QX.Framework.QxMessager() Bus:Register('tick', function() end) Me = host:GetLuaEnv() end "
          "function Update() end function FixUpdate() end"}});
    // These frames get one-time allocations out of the way before counting starts.
    sandbox.RunFrames(100);
    Report("allocations in 1,000 frames with an empty Update", AllocationsOf([&] { sandbox.RunFrames(1000); }), 0);

    const auto memoryAfter = [&](int switches) {
        for (int count = 0; count < switches; ++count) {
            GameTypesMgr::SwitchGame("Tovrel", {});
            sandbox.RunFrames();
            // The collected log would otherwise grow with the switches and count as memory of the
            // modules.
            sandbox.ClearLog();
        }
        return static_cast<double>(runtime::Application::memoryInUse());
    };
    // The first ten switches fill what is kept for reuse. After that, 200 more may add two per
    // cent at most, so even a small remainder of each switch adds up to a miss.
    const double settled = memoryAfter(10);
    Report("memory after 200 module switches / before", memoryAfter(200) / settled, 1.02);
}
