#include "runtime/loop/thread_pool.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include <asio/post.hpp>
#include <asio/thread_pool.hpp>

#include "runtime/base/error.h"

namespace runtime {
namespace {

std::mutex mutex;
std::unique_ptr<asio::thread_pool> pool;
bool stopped = false;
std::atomic<int> unfinished = 0;

}  // namespace

void ThreadPool::Run(std::function<void()> job) {
    const std::lock_guard lock(mutex);
    if (stopped) return;
    if (!pool) pool = std::make_unique<asio::thread_pool>(std::clamp(std::thread::hardware_concurrency(), 4u, 16u));
    ++unfinished;
    asio::post(*pool, [job = std::move(job)] {
        Guarded(job);
        --unfinished;
    });
}

bool ThreadPool::IsBusy() { return unfinished > 0; }

void ThreadPool::Stop() {
    // Joined outside the lock, since a running job may still try to add another.
    std::unique_ptr<asio::thread_pool> ending;
    const std::lock_guard lock(mutex);
    stopped = true;
    ending = std::move(pool);
}

}  // namespace runtime
