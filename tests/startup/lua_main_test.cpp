#include "startup/lua_main.h"

#include <fmt/core.h>

#include <thread>

#include "core/calls/game_loop.h"
#include "runtime/loop/loop.h"
#include "runtime/loop/time.h"
#include "support/fixtures.h"

using runtime::Loop;
using runtime::SceneObject;

namespace {

const std::string entry = "Hall/ScriptLua/LuaMain.lua";

using Host = ShellTest;

TEST_F(Host, AFailedStartIsRetriedThreeTimesAfterTheAnnouncedDelay) {
    Boot({{entry, "error('broken')"}});
    EXPECT_EQ(CountLogged("执行异常，3秒后重试 (1/3)"), 1);
    RunSeconds(2.9);
    EXPECT_EQ(CountLogged("发生异常: Hall/ScriptLua/LuaMain:1: broken"), 1);
    RunSeconds(20);
    EXPECT_EQ(CountLogged("发生异常"), 4);
    EXPECT_EQ(CountLogged("游戏启动失败"), 1);
}

TEST_F(Host, TheScriptsNeverStartWithoutBothBundles) {
    Pack();
    package.Write("assets/635/android/Tovrel/lua_tovrel.ab", "cut");
    CreateHost();
    LuaMain::Instance().BeginExecuteLua();
    RunUntil([&] { return CountLogged("AssetBundle创建失败: Tovrel"); });
    RunSeconds(31);
    EXPECT_EQ(CountLogged("AssetBundle加载超时"), 2);
    EXPECT_EQ(CountLogged("开始执行Lua"), 0);
}

TEST_F(Host, QueuedActionsCrossOnePerFrameAfterTheScriptsFrame) {
    Boot({{entry, "function InitGame() seen = '' end function Update() seen = seen .. '|'; assert(not broken) end"}});
    InModule("seen = ''");
    std::thread([this] {
        ShellHost::Get().QueueMainThread([this] { InModule("seen = seen .. 'a'"); });
        ShellHost::Get().QueueMainThread([] { throw std::runtime_error("refused"); });
        ShellHost::Get().QueueMainThread([this] { InModule("seen = seen .. 'b'"); });
        ShellHost::Get().QueueMainThread([this] { InModule("seen = seen .. 'c'"); });
    }).join();
    RunFrames(2);
    EXPECT_EQ(CountLogged("LuaMain--->refused"), 1);

    InModule("broken = true");
    RunFrames();
    InModule("broken = false; Shell.LuaMain.Instance():Optimize(-1)");
    RunFrames();
    LuaMain::Instance().Optimize(0);
    RunFrames();
    EXPECT_EQ(InModule("return seen"), "|a||||bc");
}

TEST_F(Host, PauseFocusAndDestructionReachTheScriptsButASurplusHostDoesNot) {
    Boot({{entry, R"(function InitGame()
        seen = ""
        for _, slot in ipairs{"luaOnApplicationPause", "luaOnApplicationFocus", "luaOnDestroy"} do
            Shell.QX.Framework.GameLoop[slot]:SetEntryFunction(function(a, b)
                seen = seen .. ("%s,%s "):format(a, b)
                if a == nil then Shell.Debugger.Log("farewell") end
            end)
        end
        Shell.Override("LuaMain", "LogCallback", function(_, text) if text:find("farewell") then heard = true end end)
    end)"}});
    LuaMain& host = LuaMain::Instance();
    const runtime::Ref<LuaMain> surplus = &Add<LuaMain>("Main");
    RunFrames();
    EXPECT_TRUE(!surplus && &LuaMain::Instance() == &host);

    Loop::SetFocused(false);
    runtime::Time::Advance(10);
    Loop::SetFocused(true);
    Loop::SetPaused(true);
    runtime::Time::Advance(15.5);
    Loop::SetFocused(false);
    runtime::Time::Advance(15.5);
    Loop::SetFocused(true);
    host.sceneObject().DestroyImmediate();
    EXPECT_EQ(InModule("return seen"), "false,false true,false true,nil false,false true,true nil,nil ");
    // The host still listens to the log while the scripts take their leave.
    EXPECT_EQ(InModule("return heard"), "true");
    EXPECT_FALSE(QX::Framework::GameLoop::luaOnDestroy);
}

TEST_F(Host, ASecondSingletonOnAnObjectThatTheRunKeepsTakesOnlyItself) {
    Boot({{entry, "frames = 0 function InitGame() end function Update() frames = frames + 1 end"}});
    InModule("Runtime = Shell.Runtime; Runtime.SceneObject('Meter'):AddComponent(Shell.ShowFPS)");
    ClearLog();
    for (const char* kind : {"ResLoadMgr", "LuaMain", "ShowFPS"}) {
        for (const char* object : {"Main", "CanvasMain", "Meter"}) {
            const std::string chunk = fmt::format(R"(
                local object = Runtime.SceneObject.Find("{}")
                before, frames = #object:GetComponents(Runtime.Component), 0
                object:AddComponent(Shell.{}))",
                                                  object, kind);
            InModule(chunk);
            RunFrames(2);
            const std::string context = std::string(kind) + " on " + object;
            EXPECT_EQ(InModule(fmt::format(R"(local object = Runtime.SceneObject.Find("{}")
                return object and #object:GetComponents(Runtime.Component) == before, frames)",
                                           object)),
                      "true 2")
                << context;
        }
    }
    EXPECT_EQ(SceneObject::Find("Main")->GetComponent<LuaMain>(), &LuaMain::Instance());
    EXPECT_EQ(Errors(), "");
}

TEST_F(Host, CleaningUpCollectsUnderPressureAndAtMostEveryThirtySeconds) {
    Boot();
    const auto cleanUp = [this] {
        ClearLog();
        LuaMain::AsyncResourceCleanup();
        RunFrames(4);
        return Logged();
    };
    EXPECT_THAT(cleanUp(), HasSubstr("GC调用间隔太短"));
    RunSeconds(31);
    InModule("collectgarbage('stop'); local garbage = ('x'):rep(110 << 20)");
    // A sanitizer's allocator does not say how much it has handed out.
    if (runtime::Application::memoryInUse() == 0) return;
    EXPECT_THAT(cleanUp(), HasSubstr("GC调用完成"));
    EXPECT_EQ(InModule("return collectgarbage('count') < 10000"), "true");
    EXPECT_THAT(cleanUp(), HasSubstr("GC调用间隔太短"));
}

}  // namespace
