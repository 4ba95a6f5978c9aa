/*
 * Checks how the program ends when its display goes away, on one signal or two, and when a script
 * calls os.exit. Each test starts it with an entry script of its own, waits for a word on standard
 * error where the moment matters, and then looks at the status and the output. Several scripts
 * also set a preference shortly before the end, and the test reads it from disk to see that the
 * ending still saved it. Each wait has a limit, so that a program that hangs fails the test
 * instead of blocking it.
 */
#include <csignal>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/base/scoped.h"
#include "runtime/io/files.h"
#include "support/fixtures.h"
#include "support/process.h"
#include "support/x_server.h"

namespace {

namespace files = runtime::files;

/// Far longer than an orderly end takes, even under the sanitizers, and far shorter than never.
constexpr std::chrono::seconds endsSoon(30);

/// The real program on a package of the test's own entry script, with the user's consent, and on a data folder of
/// its own for each run. A script says "ready" on standard error, which is not buffered.
class Ending : public ShellTest {
protected:
    // The settings are the sample's own, while the scene is reduced to one object with the
    // component that runs the entry script.
    Ending() {
        package.Write("settings.json", files::Read(Built("sample/package/settings.json")));
        package.Write("scenes/Start.json", R"({"objects": [{"name": "Main", "components": [{"class": "LuaMain"}]}]})");
    }

    /// Headless, unless a display is given.
    std::unique_ptr<Process> Start(const std::string& entry, const std::string& display = "") {
        Pack({{"Hall/ScriptLua/LuaMain.lua", entry}});
        // A new folder replaces that of the run before, which is removed. Preferences() thus
        // speaks of the latest run only, and has to be read before the next Start.
        home = std::make_unique<TempFolder>();
        home->Write("preferences.json", R"({"PrivacyAgreed_com.example.qxsample_1.0.0": 1})");
        // The variables are set through env, so they hold for the program and not for the test.
        // SDL's dummy driver lets it run on a machine without a sound device.
        std::vector<std::string> command = {"env", "SDL_AUDIODRIVER=dummy"};
        if (!display.empty()) command.insert(command.end(), {"SDL_VIDEODRIVER=x11", "DISPLAY=" + display});
        command.insert(command.end(),
                       {Built("qxshell"), "--package", package.path(), "--data", home->path(), "--network", "none"});
        if (display.empty()) command.push_back("--headless");
        return std::make_unique<Process>(command);
    }

    /// What the run left in its preferences.
    std::string Preferences() const { return home->Read("preferences.json"); }

    std::unique_ptr<TempFolder> home;
};

int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    // The search goes on behind each match, so matches do not overlap: "aa" occurs once in "aaa".
    // The part must not be empty, or the search would stay in place.
    for (size_t at = text.find(part); at != text.npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST_F(Ending, ALostDisplayEndsTheRunInOrderWithItsOwnStatusAndOneLine) {
    if (!XServer::IsInstalled()) GTEST_SKIP() << "this machine has no Xvfb";
    auto server = std::make_unique<XServer>(800, 600);
    const auto shell = Start(R"(function InitGame()
            Shell.Runtime.Preferences.SetString("kept", "since the last save")
            io.stderr:write("ready\n")
        end)",
                             server->name());
    ASSERT_TRUE(shell->WaitFor("ready\n")) << shell->err();
    // The server goes while the program is still using it, which is the loss that this test is
    // about. It is held by a pointer so that it can end before its scope does.
    server.reset();
    ASSERT_TRUE(shell->EndsWithin(endsSoon)) << shell->err();
    const auto run = shell->Wait();
    // Status 3 tells a lost display from an ordinary end, which gives 0.
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(CountOf(run.err, "the display is lost"), 1) << run.err;
    EXPECT_THAT(Preferences(), HasSubstr("since the last save"));
}

/// The entry script that sets a preference and says "ready", and then does `busy`.
std::string Busy(const std::string& busy) {
    // The word comes before the busy part, which for the cases below does not return by itself, so
    // the preference can only reach the disk through the ending.
    return R"(function InitGame()
            Shell.Runtime.Preferences.SetString("kept", "since the last save")
            io.stderr:write("ready\n")
            local socket = require("socket")
            )" +
           busy + "\nend";
}

TEST_F(Ending, ASignalInterruptsABusyScriptOrANativeWaitAndTheRunEndsInOrder) {
    // A pipe that the test keeps open and never writes to.
    const TempFolder folder;
    const std::string pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opened for reading and writing, the pipe does not wait for another process. As it then has a
    // writer, the script's read blocks instead of meeting the end of the file. The flag for
    // closing on exec keeps the descriptor out of the programs that the test starts.
    const int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    const runtime::Finally closed([writer] { ::close(writer); });
    // The cases differ in what holds the program up: plain loops, and waits inside native calls
    // for time, sockets or a file. Lua's debug hooks belong to a single coroutine, so loops in one
    // and in two nested coroutines are tried too, as is a script that has set its own hook. The
    // loops around pcall catch the error of an interruption and go on, and must end nevertheless.
    const std::pair<int, std::string> cases[] = {
        {SIGTERM, "while true do end"},
        {SIGINT, "while true do end"},
        {SIGTERM, "socket.select({}, {})"},
        {SIGINT, "socket.sleep(1e9)"},
        {SIGTERM, "socket.sleep(0/0) while true do end"},
        {SIGTERM, "coroutine.wrap(function() while true do socket.sleep(0) end end)()"},
        {SIGTERM, "coroutine.wrap(function() coroutine.wrap(function() while true do end end)() end)()"},
        {SIGINT, "debug.sethook(function() end, '', 1000) while true do end"},
        {SIGTERM, "while true do pcall(function() while true do end end) end"},
        {SIGTERM, "while true do pcall(socket.select, {}, {}) end"},
        {SIGTERM, "local server = socket.tcp() server:bind('127.0.0.1', 0) server:listen() server:accept()"},
        {SIGINT,
         "local server = socket.tcp() server:bind('127.0.0.1', 0) server:listen() "
         "local client = socket.tcp() client:connect(server:getsockname()) client:receive()"},
        {SIGTERM, "local peer = socket.udp() peer:setsockname('127.0.0.1', 0) peer:receive()"},
        {SIGINT, "io.open('" + pipe + "'):read()"},
    };
    for (const auto& [signal, busy] : cases) {
        const std::string what = busy + (signal == SIGINT ? " on SIGINT" : " on SIGTERM");
        const auto shell = Start(Busy(busy));
        ASSERT_TRUE(shell->WaitFor("ready\n")) << what << "\n" << shell->err();
        shell->Signal(signal);
        ASSERT_TRUE(shell->EndsWithin(endsSoon)) << what;
        const auto run = shell->Wait();
        // An end by signal counts as a normal one, although the script was cut off in the middle.
        EXPECT_EQ(run.status, 0) << what << "\n" << run.err;
        EXPECT_THAT(run.err, HasSubstr("interrupted!")) << what;
        EXPECT_THAT(Preferences(), HasSubstr("since the last save")) << what;
    }
}

// The endless loop is interrupted, but the function that is called on destruction has to run to
// its end after that. It reports the current hook, which must be the script's own with its mask
// and count, and not one left over from the interruption.
TEST_F(Ending, AfterTheInterruptionTheFarewellsRunAsUsualWithTheScriptsOwnHook) {
    const auto shell = Start(R"(function InitGame()
            local function Counting() end
            debug.sethook(Counting, "", 1000)
            Shell.QX.Framework.GameLoop.luaOnDestroy:SetEntryFunction(function()
                local hook, mask, count = debug.gethook()
                io.stderr:write(("farewell %s %q %d\n"):format(hook == Counting, mask, count))
            end)
            io.stderr:write("ready\n")
            while true do end
        end)");
    ASSERT_TRUE(shell->WaitFor("ready\n")) << shell->err();
    shell->Signal(SIGTERM);
    ASSERT_TRUE(shell->EndsWithin(endsSoon));
    const auto run = shell->Wait();
    EXPECT_EQ(run.status, 0) << run.err;
    // The format %q puts quotes around the mask, so an empty one shows as two quotation marks.
    EXPECT_THAT(run.err, HasSubstr("farewell true \"\" 1000\n"));
}

TEST_F(Ending, ASecondSignalEndsTheRunAtOnceWhateverTheShutdownIsDoing) {
    const auto shell = Start(R"(function InitGame()
            Shell.QX.Framework.GameLoop.luaOnDestroy:SetEntryFunction(function()
                io.stderr:write("leaving\n")
                while true do end
            end)
            io.stderr:write("ready\n")
        end)");
    ASSERT_TRUE(shell->WaitFor("ready\n")) << shell->err();
    shell->Signal(SIGTERM);
    // The second signal has to arrive during the shutdown, so the test waits until the farewell
    // has begun its endless loop.
    ASSERT_TRUE(shell->WaitFor("leaving\n")) << shell->err();
    shell->Signal(SIGINT);
    ASSERT_TRUE(shell->EndsWithin(endsSoon));
    // This is the shell's convention for a process that a signal ended: 128 + 2 = 130. The number
    // is that of the second signal; the first, SIGTERM, would give 143.
    EXPECT_EQ(shell->Wait().status, 128 + SIGINT);
}

TEST_F(Ending, OsExitEndsTheRunInOrderWithTheStatusThatItWasGiven) {
    struct Case {
        const char* exit;
        int status;
        /// Whether the call is in the entry function itself, whose next line then never runs.
        bool isAtOnce = true;
    };
    // Lua takes true or no argument as success, 0, and false as failure, 1. The call has to work
    // through a pcall, which must not catch it, and from inside a coroutine. In the last two cases
    // the entry function returns first: the exit then comes from a later Update, or from the
    // farewell after an ordinary Quit, whose status it replaces.
    const Case cases[] = {
        {"os.exit(3)", 3},
        {"os.exit(0, true)", 0},
        {"os.exit(true)", 0},
        {"os.exit(false)", 1},
        {"os.exit()", 0},
        {"pcall(os.exit, 4)", 4},
        {"coroutine.wrap(function() os.exit(5, true) end)()", 5},
        {"function Update() os.exit(6) end", 6, false},
        {"Shell.QX.Framework.GameLoop.luaOnDestroy:SetEntryFunction(function() os.exit(7) end) "
         "Shell.Runtime.Application.Quit()",
         7, false},
    };
    for (const auto& [exit, status, isAtOnce] : cases) {
        // The call is placed between the preference and the line that says "went on", so that line
        // shows whether the script continued after it.
        const auto shell = Start(std::string(R"(function InitGame()
                Shell.Runtime.Preferences.SetString("kept", "since the last save")
                )") + exit + R"(
                io.stderr:write("went on\n")
            end)");
        ASSERT_TRUE(shell->EndsWithin(endsSoon)) << exit;
        const auto run = shell->Wait();
        EXPECT_EQ(run.status, status) << exit << "\n" << run.err;
        // These words mark a sanitizer's report or an uncaught C++ exception, so leaving from deep
        // inside a script must not upset the teardown that follows.
        for (const char* sign : {"Sanitizer", "runtime error:", "terminate called"}) {
            EXPECT_THAT(run.err, Not(HasSubstr(sign))) << exit;
        }
        if (isAtOnce) {
            EXPECT_THAT(run.err, Not(HasSubstr("went on"))) << exit;
        }
        EXPECT_THAT(Preferences(), HasSubstr("since the last save")) << exit;
    }
}

// The values are zero, two negative numbers, one of them huge, and NaN with either sign. NaN needs
// its own cases because each ordered comparison with it is false, so a test for "not above zero"
// and one for "zero or less" treat it differently.
TEST_F(Ending, ASleepOfNoTimeOrOfLessThanNoneReturnsAtOnce) {
    const auto shell = Start(R"(function InitGame()
            local socket = require("socket")
            for _, seconds in ipairs{0, -1, -1e300, 0/0, -(0/0)} do socket.sleep(seconds) end
            io.stderr:write("awake\n")
            Shell.Runtime.Application.Quit()
        end)");
    ASSERT_TRUE(shell->EndsWithin(endsSoon));
    const auto run = shell->Wait();
    EXPECT_EQ(run.status, 0) << run.err;
    // The word is written after the loop, so it proves that all five sleeps returned.
    EXPECT_THAT(run.err, HasSubstr("awake\n"));
}

}  // namespace
