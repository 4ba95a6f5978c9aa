#include <thread>

#include "support/fixtures.h"

using namespace runtime;

namespace {

using ConsoleLines = RuntimeTest;

TEST_F(ConsoleLines, ReachListenersOnTheThreadThatLoggedButNotWhatTheyLogThemselves) {
    std::vector<std::string> heard;
    std::thread::id thread;
    Console::messageReceived().Add(
        [&](const std::string& text, const std::string& trace, LogKind kind) {
            heard.push_back(text + "|" + trace + "|" + std::to_string(static_cast<int>(kind)));
            thread = std::this_thread::get_id();
            Console::LogWarning("echo of " + text);
        },
        &heard);
    std::thread([] { Console::Write(LogKind::Error, "far", "at somewhere"); }).join();
    EXPECT_NE(thread, std::this_thread::get_id());
    Console::Log("near");
    EXPECT_EQ(thread, std::this_thread::get_id());
    Console::messageReceived().Remove(&heard);
    Console::Log("after");

    EXPECT_THAT(heard, ElementsAre("far|at somewhere|0", "near||3"));
    EXPECT_EQ(Logged(), "far\nnear\nafter\n");
}

}  // namespace
