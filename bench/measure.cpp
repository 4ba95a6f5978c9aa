/*
 * Times works, counts their allocations and prints the figures beside their limits. The count
 * comes from a global `operator new` that is replaced for the whole program, and a work's share is
 * the difference between two readings.
 */
#include "measure.h"

#include <chrono>
#include <cstdlib>
#include <limits>
#include <new>

#include <fmt/core.h>

#include "runtime/base/console.h"

namespace {

// One count for each thread, so it needs no lock, and what other threads allocate during a work
// stays out of its figure.
thread_local size_t allocations = 0;

/// The figures are printed as they come, so the library's own table is left out.
struct Silent : benchmark::BenchmarkReporter {
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>&) override {}
};

}  // namespace

[[gnu::noinline]] void* operator new(size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size)) return memory;
    throw std::bad_alloc();
}
// Memory comes from `malloc` above, so the matching deletes have to be replaced along with it.
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept { std::free(memory); }

double SecondsOf(const Work& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double TimeRatio(const Work& subject, const Work& baseline, int rounds) {
    double bestSubject = std::numeric_limits<double>::max();
    double bestBaseline = bestSubject;
    // Taking turns spreads a slow spell of the machine over both sides, and the minimum drops the
    // rounds that were disturbed.
    for (int round = 0; round < rounds; ++round) {
        bestBaseline = std::min(bestBaseline, SecondsOf(baseline));
        bestSubject = std::min(bestSubject, SecondsOf(subject));
    }
    return bestSubject / bestBaseline;
}

size_t AllocationsOf(const Work& work) {
    const size_t before = allocations;
    work();
    return allocations - before;
}

void Report(const std::string& what, double figure, double limit) {
    // A figure equal to its limit still passes, so a limit of 0 demands that nothing happens at
    // all.
    fmt::print("{:<76} {:>8.2f}  limit {:<5g} {}\n", what, figure, limit, figure <= limit ? "" : "MISSED");
}

int main(int argc, char** argv) {
    runtime::Console::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    Silent reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
}
