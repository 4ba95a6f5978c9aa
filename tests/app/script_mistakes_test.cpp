/*
 * Runs the whole program on small Lua modules that each do something wrong or awkward, and checks
 * that it carries on and ends with 0. A table gives each case its entry script, the lines it must
 * print and a text that must be logged. For each case the fixture packs the script, starts the
 * program without a display or network and waits for the script to make an object called "Done".
 * The test then searches the log for signs of a crash, and the output for the expected lines in
 * their order.
 */
#include "runtime/io/files.h"
#include "support/fixtures.h"
#include "support/process.h"

namespace {

// The whole program, on a package of a few scripts, run until they make an object called "Done". A script's mistake
// is a logged error: the program neither ends early nor breaks down on the way out.
class ScriptMistakes : public ShellTest {
protected:
    // The settings come from the built sample, while the start scene is written here and holds a
    // single object, whose LuaMain component leads to the script under test.
    Process::Result Run(const qxpack::Files& sources) {
        Pack(sources);
        package.Write("settings.json", runtime::files::Read(Built("sample/package/settings.json")));
        package.Write("scenes/Start.json", R"({"objects": [{"name": "Main", "components": [{"class": "LuaMain"}]}]})");
        // The steps contain a wait and a quit but no click, so consent is recorded before the
        // program starts.
        data.Write("preferences.json", R"({"PrivacyAgreed_com.example.qxsample_1.0.0": 1})");
        return RunProgram({Built("qxshell"), "--package", package.path(), "--data", data.path(), "--headless",
                           "--network", "none", "--play", data.Write("steps", "wait Done\nquit\n")});
    }

    // Counts by text and not by whole lines, and moves on by one character after a match, so
    // overlapping matches count too: "aa" is found twice in "aaa".
    static int Count(const std::string& text, const std::string& part) {
        int count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }
};

TEST_F(ScriptMistakes, AreLoggedAndTheProgramRunsOnAndEndsCleanly) {
    struct Case {
        const char* what;
        std::string entry;
        /// Each printed once, in this order.
        std::vector<std::string> printed;
        /// In the console's lines.
        std::string logged;
    };
    // In the last case each module hands its successor's number to SwitchGame, up to 4, and a
    // finalizer prints "closed" once a module's globals are collected. The expected "closed 1"
    // ends right after the number, so making a messager must have failed by then. The first
    // module's frame task falls due after its module is gone: in place of "late", the log must say
    // that its environment was closed.
    const Case cases[] = {
        {"an override that raises in a clean-up step",
         R"(function InitGame()
                Shell.Override("QX.Framework.AndroidAssetBundleLoader", "ReleaseMark", function() error("refused") end)
                Shell.QX.Framework.GameTypesMgr.GetBundleManager("Hall"):Load("a", function(info)
                    print("loaded " .. info.mainObject.text)
                    Shell.Runtime.SceneObject("Done")
                end)
            end)",
         {"loaded text of a"},
         "refused"},
        {"an override that raises in a step of a clean-up step",
         R"(function InitGame()
                Shell.Override("QX.Framework.AssetBundleManager", "UnmarkGlobalLoading", function() error("refused") end)
                Shell.QX.Framework.GameTypesMgr.GetBundleManager("Hall"):Load("a", function()
                    print("loaded")
                    Shell.Runtime.SceneObject("Done")
                end)
            end)",
         {"loaded"},
         "refused"},
        {"overrides that raise while a switch clears the old module away",
         R"(function InitGame(number)
                print("started " .. (number or 1))
                if number then return Shell.Runtime.SceneObject("Done") end
                Shell.Override("GameItemBase", "Retire", function() error("kept host") end)
                Shell.Override("QX.Framework.AssetBundleManager", "Retire", function() error("kept manager") end)
                Shell.QX.Framework.GameTypesMgr.GetBundleManager("Hall"):Load("a", function()
                    Shell.QX.Framework.GameTypesMgr.SwitchGame("Tovrel", {2})
                end)
            end)",
         {"started 1", "started 2"},
         "kept manager"},
        {"a call hook that calls each native function as it is entered",
         R"(function InitGame()
                debug.sethook(function()
                    local entered = debug.getinfo(2, "fS")
                    if entered.what == "C" then pcall(entered.func) end
                end, "c")
                print("started")
            end
            local frames = 0
            function Update()
                frames = frames + 1
                if frames == 3 then print("running") Shell.Runtime.SceneObject("Done") end
            end)",
         {"started", "running"},
         ""},
        {"modules that keep in their globals shell objects that hold their own functions",
         R"(local QX = Shell.QX.Framework
            function InitGame(number)
                number = number or 1
                print("started " .. number)
                Bus = QX.QxMessager()
                Bus:Register("tick", function() end)
                Me = QX.GameTypesMgr.curretItem:GetLuaEnv()
                Witness = setmetatable({}, {__gc = function()
                    print("closed " .. number .. (pcall(QX.QxMessager) and " after making a messager" or ""))
                end})
                if number == 1 then QX.TimeSys.Instance():AddFrameTask(function() print("late") end, 8, 1) end
                Next, Frames = number < 4 and number + 1, 0
            end
            function Update()
                if Next then return QX.GameTypesMgr.SwitchGame("Tovrel", {Next}) end
                -- Well after the first module's task is due.
                Frames = Frames + 1
                if Frames == 20 then Shell.Runtime.SceneObject("Done") end
            end)",
         {"started 1", "started 2", "closed 1", "started 3", "closed 2", "started 4", "closed 3"},
         "the script environment has been closed, since its module was switched away"},
    };
    for (const auto& [what, entry, printed, logged] : cases) {
        // Every case gets the same bundle "a", whose text the first one prints as "loaded text of
        // a".
        qxpack::Files sources{{"Hall/ScriptLua/LuaMain.lua", entry}, {"Hall/bundles/a/a.txt", "text of a"}};
        const Process::Result run = Run(sources);
        EXPECT_EQ(run.status, 0) << what << "\n" << run.err;
        // The exit status alone could miss these: a sanitizer's report or a refused call may be in
        // the log of a run that still ended.
        for (const char* sign : {"Sanitizer", "runtime error:", "terminate called", "a script cannot call"})
            EXPECT_EQ(run.err.find(sign), std::string::npos) << what << ": " << sign;
        EXPECT_THAT(run.err, HasSubstr(logged)) << what;
        size_t from = 0;
        for (const std::string& line : printed) {
            // Exactly one match is asked for, so a callback that runs twice after an error fails
            // here even if the order is right.
            EXPECT_EQ(Count(run.out, line + "\n"), 1) << what << ": " << line << "\n" << run.out;
            const size_t at = run.out.find(line + "\n", from);
            EXPECT_NE(at, std::string::npos)
                << what << ": " << line << " is missing, or comes before the line above it";
            // The next search starts where this line was found, which enforces the order. With
            // "started 1" at 0 and "started 2" at 10, "closed 1" has to come at 10 or later. A
            // missing line leaves the position alone, so the lines after it are still checked
            // against the last one found.
            from = at == std::string::npos ? from : at;
        }
    }
}

}  // namespace
