#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "runtime/base/object.h"
#include "runtime/loop/thread_pool.h"

// Routines are coroutines that a component runs between frames (see `Component::StartRoutine`).
//
// A coroutine outlives the call that made it, so it takes its parameters by value. And GCC 12 destroys a lambda or
// an aggregate twice when it is a temporary inside a `co_await` expression: give those a name first, unless all
// they hold is references and plain numbers.

namespace runtime {

/// What a suspended routine waits for.
class Wait {
public:
    bool await_ready() const { return until_ && until_(); }
    void await_suspend(std::coroutine_handle<> routine);
    void await_resume() const {}

protected:
    enum class Kind { Frame, GameSeconds, RealSeconds, EndOfFrame, Condition };

    explicit Wait(Kind kind, double seconds = 0) : kind_(kind), seconds_(seconds) {}
    explicit Wait(std::function<bool()> until) : kind_(Kind::Condition), until_(std::move(until)) {}

private:
    friend class Scheduler;

    Kind kind_;
    double seconds_ = 0;
    std::function<bool()> until_;
};

struct NextFrame : Wait {
    NextFrame() : Wait(Kind::Frame) {}
};
/// Game time, scaled. Always at least one frame.
struct Seconds : Wait {
    explicit Seconds(double seconds) : Wait(Kind::GameSeconds, seconds) {}
};
struct RealSeconds : Wait {
    explicit RealSeconds(double seconds) : Wait(Kind::RealSeconds, seconds) {}
};
/// Until the frame has been drawn.
struct EndOfFrame : Wait {
    EndOfFrame() : Wait(Kind::EndOfFrame) {}
};
/// Asks at once, and then every frame.
struct Until : Wait {
    explicit Until(std::function<bool()> condition) : Wait(std::move(condition)) {}
};

namespace detail {

template <class T>
struct TaskResult {
    void return_value(T result) { value = std::move(result); }
    T Take() { return std::move(*value); }
    std::optional<T> value;
};

template <>
struct TaskResult<void> {
    void return_void() {}
    void Take() {}
};

}  // namespace detail

/// A coroutine with a result. It does nothing until it is started or awaited, and is cancelled by being destroyed.
/// Awaiting it gives its result or throws its error.
template <class T>
class [[nodiscard]] Task {
public:
    using Result = T;

    struct promise_type : detail::TaskResult<T> {
        struct ResumeAwaiter : std::suspend_always {
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                return self.promise().awaiter;
            }
        };

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        ResumeAwaiter final_suspend() noexcept { return {}; }
        void unhandled_exception() { error = std::current_exception(); }

        std::coroutine_handle<> awaiter = std::noop_coroutine();
        std::exception_ptr error;
        bool begun = false;
    };

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Task& operator=(Task other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~Task() {
        if (handle_) handle_.destroy();
    }

    /// Runs up to the first wait, unless that has happened. Only from inside a routine.
    void Begin() {
        if (!handle_) throw std::logic_error("the routine has already been started");
        if (!std::exchange(handle_.promise().begun, true)) handle_.resume();
    }
    bool IsDone() const { return handle_ && handle_.done(); }

    bool await_ready() {
        Begin();
        return IsDone();
    }
    void await_suspend(std::coroutine_handle<> awaiter) { handle_.promise().awaiter = awaiter; }
    T await_resume() {
        if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
        return handle_.promise().Take();
    }

private:
    explicit Task(std::coroutine_handle<promise_type> handle) : handle_(handle) {}

    std::coroutine_handle<promise_type> handle_;
};

using Routine = Task<void>;

/// A result that arrives later, from a callback or from another thread. Copies share it; the first to set it wins.
template <class T>
class Completion {
public:
    void SetResult(T result) const { Settle(std::move(result), nullptr); }
    void SetError(std::exception_ptr error) const { Settle(std::nullopt, std::move(error)); }
    bool IsDone() const { return state_->done; }

    bool await_ready() const { return IsDone(); }
    void await_suspend(std::coroutine_handle<> routine) const {
        Until([state = state_.get()] { return state->done.load(); }).await_suspend(routine);
    }
    /// Moves the result out, so there is one awaiter.
    T await_resume() const {
        if (state_->error) std::rethrow_exception(state_->error);
        return std::move(*state_->result);
    }

private:
    struct State {
        std::atomic<bool> claimed = false;
        std::atomic<bool> done = false;
        std::optional<T> result;
        std::exception_ptr error;
    };

    void Settle(std::optional<T> result, std::exception_ptr error) const {
        if (state_->claimed.exchange(true)) return;
        state_->result = std::move(result);
        state_->error = std::move(error);
        state_->done = true;
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

/// Runs `work` on the thread pool. It may outlive the routine that awaits it, so it must own what it uses.
template <class Work>
auto InBackground(Work work) {
    const Completion<decltype(work())> completion;
    ThreadPool::Run([completion, work = std::move(work)]() mutable {
        try {
            completion.SetResult(work());
        } catch (const std::exception&) {
            completion.SetError(std::current_exception());
        }
    });
    return completion;
}

struct Fibre;

/// Names a started routine. Dropping the handle does not stop it; awaiting the handle waits for its end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Fibre> fibre) : fibre_(std::move(fibre)) {}

    bool IsRunning() const;
    /// A routine that stops itself goes on to its next wait.
    void Stop() const;

    Until operator co_await() const {
        return Until([handle = *this] { return !handle.IsRunning(); });
    }

private:
    std::weak_ptr<Fibre> fibre_;
};

}  // namespace runtime
