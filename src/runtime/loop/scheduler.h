#pragma once

#include <string>

#include "runtime/loop/task.h"

namespace runtime {

class Component;

/// Runs the components' routines and delayed calls. They reach it through `Component`.
class Scheduler {
public:
    /// Runs the routine up to its first wait.
    static RoutineHandle Start(Component& owner, Routine routine);
    static void StopRoutines(const Component& owner);

    /// Repeats when the interval is above zero.
    static void AddDelayedCall(Component& owner, std::string message, float delay, float interval);
    /// For these two, an empty message stands for any.
    static void CancelDelayedCalls(const Component& owner, const std::string& message);
    static bool HasDelayedCall(const Component& owner, const std::string& message);

    static void RunFrame();
    static void RunEndOfFrame();
    /// Destroys the routines that have ended. None may be running, and their components must not have been freed.
    static void DropEnded();

private:
    friend class Wait;

    static void Suspend(std::coroutine_handle<> routine, Wait&& wait);
    static bool IsDue(const Fibre& fibre, bool atEndOfFrame);
    static void ResumeDue(bool atEndOfFrame);
};

}  // namespace runtime
