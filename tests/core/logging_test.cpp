/*
 * Sends lines through two loggers and compares the console, the listeners and the run's file with
 * exact texts. Shell.Debugger divides its lines between the console and a script's receiver by
 * level, while Debuger masks lines, thins out repeats, tells a delegate and writes a numbered
 * file. The stamps rest on the test clock, which stands at 2024/3/7 9:05:03.
 */
#include <filesystem>

#include "core/logging/debuger.h"
#include "core/logging/debugger.h"
#include "core/logging/log_tool.h"
#include "core/text/composite_format.h"
#include "runtime/io/files.h"
#include "runtime/loop/time.h"
#include "support/fixtures.h"

using Engine::Debuger;

class Logging : public RuntimeTest {
protected:
    // tzset makes the C library reread TZ, so that the stamps do not follow the machine's own
    // zone.
    Logging() {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
};

TEST_F(Logging, TheLevelSendsEachLineToTheConsoleOrTheReceiver) {
    Lua("Shell.Debugger.logMessageReceived:Add(function(text, _, kind) held = held .. text .. kind end)");
    // The kinds are 3 for a log, 2 for a warning, 0 for an error and 4 for an exception. At level
    // 0 the log and the warning reach the receiver as "i7" with 3 and "w{0}" with 2, and the other
    // two go to the console.
    const std::tuple<int, const char*, const char*> cases[] = {
        {2, "[09:05:03] i7\n[09:05:03] w{0}\n[09:05:03] e\nx\n", ""},
        {0, "[09:05:03] e\nx\n", "i73w{0}2"},
        {-1, "x\n", "i73w{0}2e0"},
        {-2, "", "i73w{0}2e0x4"},
    };
    for (const auto& [level, console, held] : cases) {
        ClearLog();
        Debugger::SetLogLevel(level);
        // 'off' must turn up in neither place, since logEnabled is false while it is logged.
        EXPECT_EQ(
            Lua("held = ''; local D = Shell.Debugger; D.Log('i{0}', 7); D.LogWarning('w{0}', {}); D.LogError('e'); "
                "D.LogException('x'); D.logEnabled = false; D.LogError('off'); D.logEnabled = true; return held"),
            held);
        EXPECT_EQ(Logged(), console);
    }
    Debugger::SetLogLevel(2);
    runtime::Time::Advance(0.125);
    LogTool::Log(runtime::Vector3{1, 2.5f, -3});
    EXPECT_EQ(Logged(), "[09:05:03.1250000] ----(1.00, 2.50, -3.00)\n");
}

TEST(CompositeFormat, FillsWhatItCanAndLeavesTheRest) {
    // {0,3} pads 7 on the left and {1,-3} pads "a" on the right. An index without an argument, a
    // name and an unclosed brace stay as written.
    const std::pair<const char*, const char*> cases[] = {{"{1}{0}{1}", "a7a"},
                                                         {"{0:D3} {2:F1} {0,3}|{1,-3}|", "007 2.5   7|a  |"},
                                                         {"{{0}} {9} {x} {0", "{0} {9} {x} {0"}};
    for (const auto& [format, text] : cases) EXPECT_EQ(FormatComposite(format, {7, "a", 2.5}), text);
}

TEST_F(Logging, ARepeatedErrorPassesOnItsFirstTenthAndHundredthTime) {
    int heard = 0;
    Debuger::LogDelegate().Add([&](const std::string&) { ++heard; });
    // The mask holds the warning back from the delegate too, or heard would end at 121.
    Debuger::LogMask = Engine::LogFlag{12};
    Debuger::LogWarning("masked");
    for (int time = 0; time < 120; ++time) Debuger::LogError("bad {0}", {1});
    EXPECT_EQ(heard, 120);
    EXPECT_EQ(Logged(), "[LOG][E]:bad 1\n次数：10  [LOG][E]:bad 1\n次数：100  [LOG][E]:bad 1\n");
    EXPECT_THAT(data.Read("Log/3.7(09.05.03).txt"), HasSubstr("【3】"));
}

TEST_F(Logging, TheRunsFileJoinsTheFiveNewestAndHoldsTheScriptsStack) {
    // Each file is an hour older than the one before, so old6 and old7 are the two that go.
    for (int age = 1; age <= 7; ++age) {
        const std::string path = data.Write("Log/old" + std::to_string(age), "");
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(age));
    }
    Debuger::EditLogError("quiet");
    // The brackets round each returned call keep Lua from making a tail call, which would drop the
    // caller from the stack.
    EXPECT_EQ(Lua("local D = Shell.Engine.Debuger; local function Parse() D.LogError('loud'); return "
                  "(D.GetStackTraceModelName()) end; "
                  "local function Load() return (Parse()) end; return (Load())"),
              "test()->Load()->Parse()");
    // A function that a native one calls has no name of its own, so it shows its chunk's.
    EXPECT_EQ(Lua("local D = Shell.Engine.Debuger; local function Named() return (D.GetStackTraceModelName()) end; "
                  "local function Outer() return select(2, pcall(function() return (Named()) end)) end; "
                  "return (Outer())"),
              "test()->Named()");

    EXPECT_THAT(runtime::files::ListTree(data / "Log"),
                ElementsAre("3.7(09.05.03).txt", "old1", "old2", "old3", "old4", "old5"));
    const std::string file = data.Read("Log/3.7(09.05.03).txt");
    EXPECT_THAT(file, testing::StartsWith("\xEF\xBB\xBF【1】.[2024/3/7 9:05:03][LOG][E]:quiet\r\n【2】"));
    EXPECT_THAT(file, HasSubstr("'Parse'"));
    // 'quiet' went to the file alone.
    EXPECT_EQ(Logged(), "[LOG][E]:loud\n");
}

TEST_F(Logging, AnUnwritableFolderCostsOnlyTheFile) {
    // A plain file of that name keeps the log folder from being made.
    data.Write("Log", "a file in the way");
    Debuger::LogError("still shown");
    EXPECT_EQ(Logged(), "[LOG][E]:still shown\n");
}
