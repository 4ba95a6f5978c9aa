#pragma once

#include <deque>
#include <functional>
#include <mutex>

/// Carries actions from any thread to the main one, in order and one per frame.
class MainThreadQueue {
public:
    using Action = std::function<void()>;

    MainThreadQueue();

    /// Until then, `Push` throws.
    void Open();
    /// From any thread.
    void Push(Action action);
    /// Takes over the oldest incoming action, then runs those that wait: all for a limit of 0, else at most that
    /// many. An action's error goes to `onError`, and the others run on.
    void RunFrame(int limit, void (*onError)(const std::exception&));

private:
    std::mutex mutex_;
    bool open_ = false;
    std::deque<Action> mActionList;
    /// Main thread only.
    std::deque<Action> mCurrentActionList;
};
