#include <filesystem>
#include <optional>

#include <fmt/core.h>

#include "core/calls/game_loop.h"
#include "core/config/constant.h"
#include "core/time/time_util.h"
#include "modules/game_types_mgr.h"
#include "modules/hall_game_item.h"
#include "modules/legacy/module_load_res.h"
#include "startup/lua_main.h"
#include "support/fixtures.h"

using namespace QX::Framework;

namespace {

const std::string entry = "Hall/ScriptLua/LuaMain.lua";

using ModuleHost = ShellTest;

TEST_F(ModuleHost, ASwitchFromInsideAFrameStartsAFreshEnvironmentAndClosesTheOld) {
    Boot({{entry, R"(local Mgr = Shell.QX.Framework.GameTypesMgr
        function InitGame(number, table) host, given, frames = Mgr.curretItem, number and number + table.n, 0 end
        function Update() frames = frames + 1; if leave then Mgr.SwitchGame("MJ", {1, {n = 2}}); left = true end end)"}});
    InModule("leave = true");
    RunFrames(3);
    EXPECT_EQ(InModule("return given, frames, leave, left"), "3 2 nil nil");
    EXPECT_EQ(script::Environment::Count(), 1);
    EXPECT_FALSE(GameLoop::_luaFixeUpdate);
}

TEST_F(ModuleHost, ACallbackOrOverrideThatAnOldModuleLeftBehindGoesWithIt) {
    Boot({{"Tovrel/ScriptLua/Late.lua", "return 'late'"}});
    InModule(R"(
        Shell.QX.Framework.TimeSys.Instance():AddFrameTask(function() Shell.Debugger.Log((require 'Tovrel.Late')) end,
            3, 1)
        Shell.Override("TimeUtil", "SecondToStrTime", function(n) return n .. "s" end))");
    EXPECT_EQ(TimeUtil::SecondToStrTime(5), "5s");
    GameTypesMgr::SwitchGame("MJ", {});
    EXPECT_EQ(TimeUtil::SecondToStrTime(5), "5s");
    RunFrames();
    EXPECT_EQ(script::Environment::Count(), 1);
    EXPECT_EQ(TimeUtil::SecondToStrTime(5), "00:05");
    EXPECT_EQ(CountLogged("The override of TimeUtil.SecondToStrTime has gone with the script environment"), 1);
    RunFrames(2);
    EXPECT_EQ(CountLogged("] late"), 0);
    EXPECT_EQ(CountLogged("the script environment has been closed, since its module was switched away"), 1);
}

TEST_F(ModuleHost, ASwitchClosesTheOldEnvironmentWhateverItsGlobalsHold) {
    // Each keeps a shell object that holds something of the module's own, or the environment itself.
    const char* const cases[] = {
        "Bus = QX.QxMessager() Bus:Register('tick', function() end)",
        "Me = QX.GameTypesMgr.curretItem:GetLuaEnv()",
        "Entry = Shell.QXEntry() Entry:SetEntryFunction(function() end)",
        "Socket = Shell.TCPSocket(1) Socket.qxMessager:Register('Socket_ReciveGameSplitMessage', function() end)",
        "Entry = Shell.QXEntry() Entry:SetEntryFunction(function() end) QX.GameLoop.luaLastUpdate = Entry",
        "Task = QX.TimeSys.Instance():AddTimeTask(function() end, 1, 0, QX.PETimeUnit.Second, true)",
    };
    Boot();
    for (const char* global : cases) {
        InModule(std::string("local QX = Shell.QX.Framework ") + global);
        GameTypesMgr::SwitchGame("Tovrel", {});
        RunFrames();
        EXPECT_EQ(script::Environment::Count(), 1) << global;
    }
    RunSeconds(2);
    EXPECT_EQ(CountLogged("the script environment has been closed, since its module was switched away"), 1);
}

TEST_F(ModuleHost, AFailedSwitchDropsTheOldHooksAndAnEndlessOneIsAnError) {
    Boot({{entry, R"(function InitGame(how)
            if how == "fail" then error("no") elseif how then Shell.QX.Framework.GameTypesMgr.SwitchGame("MJ", {how}) end
            name = "first"
        end
        function Update() Shell.Debugger.Log("frame of " .. name) end)"}});
    const auto first = GameTypesMgr::curretItem;
    EXPECT_THAT(ErrorOf([] { GameTypesMgr::SwitchGame("MJ", {"fail"}); }), HasSubstr("Hall/ScriptLua/LuaMain:2: no"));
    EXPECT_THAT(ErrorOf([] { GameTypesMgr::SwitchGame("MJ", {"again"}); }), HasSubstr("nested too deeply"));
    EXPECT_NE(GameTypesMgr::curretItem, first);
    ClearLog();
    RunFrames();
    EXPECT_EQ(CountLogged("frame of first"), 0);

    const auto current = GameTypesMgr::curretItem;
    EXPECT_THAT(ErrorOf([&] { current->ExecuteLua("Hall/x') error('spliced", {}, {}); }), HasSubstr("not found"));
    EXPECT_THAT(ErrorOf([&] { current->ExecuteLua(HallGameItem::luaClassName, "Missing", {}); }),
                HasSubstr("no function Missing"));
}

TEST_F(ModuleHost, AfterAFailedSwitchNoHookOfThePreviousModuleRuns) {
    // The hooks log their module's name. The second module's entry takes each way in which a switch fails.
    const std::string hooks = R"(
        function Update() Shell.Debugger.Log("frame of " .. name) end
        function FixUpdate() Shell.Debugger.Log("step of " .. name) end
    )";
    const std::string second = "name = 'second'" + hooks;
    struct Case {
        const char* how;
        std::optional<std::string> entry;
        const char* error;
        bool frames, steps;
    };
    const Case cases[] = {
        {"entry raises", hooks + "error('broken entry')", "broken entry", false, false},
        {"no entry script", std::nullopt, "not found", false, false},
        {"InitGame raises", second + "function InitGame() error('broken start') end", "broken start", true, true},
        {"no InitGame", second, "no function InitGame", true, true},
        {"Update is no function", second + "Update = 5 function InitGame() end",
         "the global Update must be a function, got number", false, true},
        {"FixUpdate is no function", second + "FixUpdate = {} function InitGame() end",
         "the global FixUpdate must be a function, got table", true, false},
        {"a switch made by InitGame fails",
         second + "function InitGame() pcall(Shell.QX.Framework.GameTypesMgr.SwitchGame, 'Vessik') end", "", false,
         false},
    };
    Boot();
    LuaMain::Instance().gameModel = GameModel::Local;
    package.Write("assets/635/android/Hall/ScriptLua/LuaMain.lua.txt",
                  "name = 'first'" + hooks + "function InitGame() end");
    const std::string entry = "assets/635/android/MJ/Hall/ScriptLua/LuaMain.lua.txt";
    for (const auto& [how, source, error, frames, steps] : cases) {
        GameTypesMgr::SwitchGame("Tovrel", {});
        std::filesystem::remove(package / entry);
        if (source) package.Write(entry, *source);
        const std::string failure = ErrorOf([] { GameTypesMgr::SwitchGame("MJ", {}); });
        if (*error) {
            EXPECT_THAT(failure, HasSubstr(error)) << how;
        } else {
            EXPECT_EQ(failure, "") << how;
        }
        ClearLog();
        RunFrames(2);
        EXPECT_EQ(CountLogged(" of first"), 0) << how;
        EXPECT_EQ(CountLogged("frame of second"), frames ? 2 : 0) << how;
        EXPECT_EQ(CountLogged("step of second"), steps ? 2 : 0) << how;
    }
}

TEST_F(ModuleHost, TheLoaderFindsScriptsInTheBundlesUnderTheirVariousNames) {
    Boot({{"Hall/ScriptLua/Common/Util.lua.txt", "\xEF\xBB\xBFreturn 'util'"},
          {"Tovrel/Scenes/LoginScene.lua", "-- LoginScene\nreturn 'login'"},
          {"Tovrel/ScriptLua/Short.lua", "return 1"}});
    EXPECT_EQ(InModule("return require 'Hall.Common.Util'"), "util Hall/ScriptLua/Common/Util");
    EXPECT_EQ(InModule("return (require 'Any/LoginScene'), (require 'Tovrel/Short')"), "login 1");
    EXPECT_THAT(InModule("return pcall(require, 'Hall.Absent')"), HasSubstr("no script 'Hall/ScriptLua/Absent'"));
    EXPECT_THAT(InModule("return pcall(require, 'Util')"), HasSubstr("names no module"));
}

TEST_F(ModuleHost, TheScriptsOfAnyOtherModuleAreNeverFoundAndTheErrorSaysWhy) {
    Boot({{"Dice/ScriptLua/Game.lua", "return 'packed, never loaded'"},
          {"Hall/ScriptLua/Dice/Game.lua", "return 'in the hall'"}});
    EXPECT_THAT(InModule("return select(2, pcall(require, 'Dice.Game'))"),
                HasSubstr("no script 'Dice/ScriptLua/Game': only the script bundles of Hall and Tovrel are loaded, and "
                          "Dice is neither: keep the scripts of Dice under Hall/ScriptLua or Tovrel/ScriptLua"));
    EXPECT_EQ(InModule("return (require 'Hall.Dice.Game')"), "in the hall");
    EXPECT_THAT(InModule("return select(2, pcall(require, 'tovrel.Absent'))"),
                testing::EndsWith("no script 'tovrel/ScriptLua/Absent'"));
}

TEST_F(ModuleHost, AScriptReadByItsFileNameMustLieInTheModulesFolder) {
    Boot();
    package.Write(fmt::format("assets/{}/Tovrel/Loose.lua", Constant::UNIONID), "loose");
    package.Write("assets/Secret.lua", "secret");
    ModuleLoadRes& legacy = Add<ModuleLoadRes>();
    legacy.InitData("Tovrel", nullptr);
    const std::function<std::string(const std::string&)> readers[] = {
        [](const std::string& name) { return GameTypesMgr::curretItem->LoadLuaByFileStream(name); },
        [&](const std::string& name) { return legacy.LoadLuaByFileStream(name); }};
    for (const auto& read : readers) {
        EXPECT_EQ(read("Loose"), "loose");
        for (const char* name : {"../../Secret", "/Sub/../../../Secret"})
            EXPECT_THAT(ErrorOf([&] { read(name); }), HasSubstr("inside")) << name;
    }
}

TEST_F(ModuleHost, AModuleNameThatWouldLeadOutIsRefusedBeforeAnythingChanges) {
    Boot();
    const auto host = GameTypesMgr::curretItem;
    LuaMain::Instance().gameModel = GameModel::Editor;
    for (const char* outside : {"Outside/Hall/ScriptLua/LuaMain.lua", "Hall/ScriptLua/LuaMain.lua"})
        package.Write(outside, "Shell.Debugger.Log('read from outside')");
    package.Write("Project/Hall/ScriptLua/Util.lua", "");
    for (const char* name : {"../Outside", "Hall/../../Outside", ".."}) {
        EXPECT_THAT(ErrorOf([&] { GameTypesMgr::SwitchGame(name, {}); }), HasSubstr("would lead out")) << name;
        EXPECT_THAT(ErrorOf([&] { GameTypesMgr::GetBundleManager(name, nullptr); }), HasSubstr("would lead out"))
            << name;
        EXPECT_THAT(LuaError(fmt::format("Shell.QX.Framework.HallGameItem():Init([[{}]])", name)),
                    HasSubstr("would lead out"));
    }
    EXPECT_EQ(CountLogged("read from outside"), 0);
    EXPECT_EQ(GameTypesMgr::curretItem, host);
    EXPECT_EQ(InModule("return 1"), "1");
}

TEST_F(ModuleHost, InTheFileModesANameBecomesAFileThatIsReadOnce) {
    LuaMain::Instance().gameModel = GameModel::Local;
    const std::tuple<const char*, const char*, std::string> cases[] = {
        {"Tovrel", "Hall.Common.Util", "Hall/ScriptLua/Common/Util"},
        {"Tovrel", "Util", "ScriptLua/Util"},
        {"Tovrel", "Games/LuaMain", "LuaMain/Games"},
        {"MJ", "Hall/ScriptLua/LuaMain", "MJ/Hall/ScriptLua/LuaMain"},
    };
    for (const auto& [module, name, file] : cases) {
        HallGameItem host;
        host.Init(module);
        for (const char* content : {"first", "second"}) {
            package.Write("assets/635/android/" + file + ".lua.txt", content);
            std::string path = name;
            EXPECT_EQ(host.CustomLoader(path), "first") << name;
        }
    }
}

}  // namespace
