#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <gmock/gmock.h>

#include "support/process.h"

namespace {

/// The shell's state is static, so tests that share a process see what the ones before them left. When more than one
/// test is chosen, this runs each in a process of its own, one after the other, as ctest does.
class OneProcessEach : public testing::EmptyTestEventListener {
public:
    /// The options that the program was given, which each test's process gets too, but for the filter.
    explicit OneProcessEach(std::vector<std::string> options) {
        for (std::string& option : options) {
            if (option.find("gtest_filter=") == option.npos) options_.push_back(std::move(option));
        }
    }

    void OnTestIterationStart(const testing::UnitTest& unit, int) override {
        std::vector<std::string> chosen;
        for (int i = 0; i < unit.total_test_suite_count(); ++i) {
            const testing::TestSuite& suite = *unit.GetTestSuite(i);
            for (int j = 0; j < suite.total_test_count(); ++j) {
                const testing::TestInfo& test = *suite.GetTestInfo(j);
                if (test.should_run()) chosen.push_back(std::string(suite.name()) + "." + test.name());
            }
        }
        if (chosen.size() > 1) std::exit(RunEach(chosen));
    }

private:
    int RunEach(const std::vector<std::string>& tests) const {
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
        std::cout << "[----------] Each runs in a process of its own, since the shell's state is static.\n"
                  << "[----------] ctest runs them in parallel: ctest --test-dir " << program.parent_path().string()
                  << " -j 6 -R PATTERN" << std::endl;
        // Every process has the whole of its share: one test.
        ::unsetenv("GTEST_TOTAL_SHARDS");
        ::unsetenv("GTEST_SHARD_INDEX");
        std::vector<std::string> failed;
        int skipped = 0;
        for (const std::string& test : tests) {
            std::cout << "[ RUN      ] " << test << std::endl;
            std::vector<std::string> command{program.string(), "--gtest_filter=" + test};
            command.insert(command.end(), options_.begin(), options_.end());
            const auto start = std::chrono::steady_clock::now();
            const Process::Result run = RunProgram(command);
            const auto took =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            if (run.status != 0) {
                std::cout << run.out << run.err;
                failed.push_back(test);
            }
            const bool wasSkipped = run.status == 0 && run.out.find("[  SKIPPED ]") != run.out.npos;
            skipped += wasSkipped;
            std::cout << (run.status != 0 ? "[  FAILED  ] "
                          : wasSkipped    ? "[  SKIPPED ] "
                                          : "[       OK ] ")
                      << test << " (" << took.count() << " ms)" << std::endl;
        }
        std::cout << tests.size() - failed.size() - skipped << " passed, " << failed.size() << " failed"
                  << (skipped ? ", " + std::to_string(skipped) + " skipped" : "") << "\n";
        for (const std::string& test : failed) std::cout << "[  FAILED  ] " << test << "\n";
        return failed.empty() ? 0 : 1;
    }

    std::vector<std::string> options_;
};

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> options(argv + 1, argv + argc);
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new OneProcessEach(options));
    return RUN_ALL_TESTS();
}
