#pragma once

#include <functional>

namespace runtime {

/// Threads for work that would hold up a frame. They start on first use.
class ThreadPool {
public:
    /// From any thread. An error in the job is logged. After `Stop`, the job is dropped.
    static void Run(std::function<void()> job);
    /// Whether a job is running or waiting to.
    static bool IsBusy();
    /// Drops the jobs that wait, lets the running ones finish and joins the threads.
    static void Stop();
};

}  // namespace runtime
