#include "startup/main_thread_queue.h"

#include <stdexcept>

#include "script/override.h"

MainThreadQueue::MainThreadQueue() { OVERRIDABLE_NEW(MainThreadQueue); }

void MainThreadQueue::Open() {
    OVERRIDABLE(Open);
    const std::lock_guard lock(mutex_);
    open_ = true;
}

void MainThreadQueue::Push(Action action) {
    OVERRIDABLE(Push, action);
    const std::lock_guard lock(mutex_);
    if (!open_) throw std::invalid_argument("nothing can be queued before the host is initialised");
    mActionList.push_back(std::move(action));
}

void MainThreadQueue::RunFrame(int limit, void (*onError)(const std::exception&)) {
    OVERRIDABLE(RunFrame, limit, onError);
    if (const std::lock_guard lock(mutex_); !mActionList.empty()) {
        mCurrentActionList.push_back(std::move(mActionList.front()));
        mActionList.pop_front();
    }
    for (int ran = 0; !mCurrentActionList.empty() && (limit == 0 || ran < limit); ++ran) {
        const Action action = std::move(mCurrentActionList.front());
        mCurrentActionList.pop_front();
        try {
            action();
        } catch (const std::exception& error) {
            onError(error);
        }
    }
}
