#include "support/fixtures.h"
#include "support/process.h"

// These four share static state (the loop's), and fail when they share one process.
TEST(TestProgram, RunsEachOfSeveralChosenTestsInAProcessOfItsOwn) {
    const auto run = RunProgram({Built("qx_tests"), "--gtest_filter=Loops.*"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_THAT(run.out, HasSubstr("ctest --test-dir"));
    EXPECT_THAT(run.out, HasSubstr("\n4 passed, 0 failed\n"));
}
