/*
 * Starts the built test program on the Loops tests and checks from its output that it ran them one
 * by one in processes of their own.
 */
#include <algorithm>

#include <fmt/core.h>

#include "runtime/base/strings.h"
#include "support/fixtures.h"
#include "support/process.h"

// The loop's tests share its static state, and fail when they share one process.
TEST(TestProgram, RunsEachOfSeveralChosenTestsInAProcessOfItsOwn) {
    const std::string filter = "--gtest_filter=Loops.*";
    const std::vector<std::string> listed =
        runtime::Split(RunProgram({Built("qx_tests"), filter, "--gtest_list_tests"}).out, "\n");
    // The list indents tests by two spaces and leaves suite names at the margin.
    const auto count = std::ranges::count_if(listed, [](const std::string& line) { return line.starts_with("  "); });
    // A single test would run in the program itself and prove nothing.
    ASSERT_GT(count, 1);
    const auto run = RunProgram({Built("qx_tests"), filter});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_THAT(run.out, HasSubstr("ctest --test-dir"));
    EXPECT_THAT(run.out, HasSubstr(fmt::format("\n{} passed, 0 failed\n", count)));
}
