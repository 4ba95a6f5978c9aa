#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <benchmark/benchmark.h>

// A benchmark here measures a subject and its baseline in the same run, and reports figures against their limits.

/// Defines a benchmark, whose body runs once and calls `Report`.
#define FIGURES(name)                           \
    static void Measure##name();                \
    static void name(benchmark::State& state) { \
        for (auto _ : state) Measure##name();   \
    }                                           \
    BENCHMARK(name)->Iterations(1);             \
    static void Measure##name()

using Work = std::function<void()>;

/// Of real time.
double SecondsOf(const Work& work);
/// The subject's best time over the baseline's, from rounds in which the two take turns.
double TimeRatio(const Work& subject, const Work& baseline, int rounds = 7);
/// How often the work calls `operator new` on this thread.
size_t AllocationsOf(const Work& work);

/// A figure that should be at most the limit.
void Report(const std::string& what, double figure, double limit);
