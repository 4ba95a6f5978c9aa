#include "runtime/loop/scheduler.h"

#include <algorithm>

#include "runtime/base/console.h"
#include "runtime/base/scoped.h"
#include "runtime/loop/time.h"
#include "runtime/scene/component.h"

namespace runtime {

/// A started routine, with the tasks it is waiting inside.
struct Fibre {
    Ref<Component> owner;
    Routine routine;
    /// The innermost suspended coroutine.
    std::coroutine_handle<> next;
    Wait wait = NextFrame();
    int64_t waitingSince = 0;
    double due = 0;
    bool ended = false;
};

namespace {

struct DelayedCall {
    Ref<Component> owner;
    std::string message;
    double due;
    float interval;
};

/// Sums of frame times fall a hair short of the round figure that they stand for.
constexpr double tolerance = 1e-6;

// Ended entries stay in both lists until the end of the frame, so a walk by index survives any callback, and no
// coroutine is destroyed while it runs.
std::vector<std::shared_ptr<Fibre>> fibres;
std::vector<DelayedCall> delayedCalls;
Fibre* running = nullptr;

template <class Advance>
void RunStep(Fibre& fibre, const Advance& advance) {
    const ScopedValue current(running, &fibre);
    try {
        advance();
        if (!fibre.routine.IsDone()) return;
        fibre.ended = true;
        fibre.routine.await_resume();
    } catch (const std::exception& error) {
        fibre.ended = true;
        Console::LogException(error);
    }
}

bool Matches(const DelayedCall& call, const Component& owner, const std::string& message) {
    return call.owner.get() == &owner && (message.empty() || call.message == message);
}

void RunDelayedCalls() {
    for (size_t index = 0, count = delayedCalls.size(); index < count; ++index) {
        DelayedCall& call = delayedCalls[index];
        Component* owner = call.owner;
        if (!owner || call.due > Time::gameTime() + tolerance) continue;
        call.due += call.interval;
        if (!(call.interval > 0)) call.owner = nullptr;
        Guarded([owner, message = call.message] { owner->Receive(message, ""); });
    }
}

}  // namespace

void Wait::await_suspend(std::coroutine_handle<> routine) { Scheduler::Suspend(routine, Wait(*this)); }

bool RoutineHandle::IsRunning() const {
    const auto fibre = fibre_.lock();
    return fibre && !fibre->ended && fibre->owner;
}

void RoutineHandle::Stop() const {
    if (const auto fibre = fibre_.lock()) fibre->ended = true;
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    const auto fibre = std::make_shared<Fibre>(Fibre{&owner, std::move(routine)});
    fibres.push_back(fibre);
    RunStep(*fibre, [&] { fibre->routine.Begin(); });
    return RoutineHandle(fibre);
}

void Scheduler::StopRoutines(const Component& owner) {
    for (const auto& fibre : fibres) fibre->ended |= fibre->owner.get() == &owner;
}

void Scheduler::Suspend(std::coroutine_handle<> routine, Wait&& wait) {
    if (!running) throw std::logic_error("only a started routine can wait");
    running->next = routine;
    running->waitingSince = Time::frameCount();
    running->due = wait.seconds_ + (wait.kind_ == Wait::Kind::RealSeconds ? Time::realTime() : Time::gameTime());
    running->wait = std::move(wait);
}

bool Scheduler::IsDue(const Fibre& fibre, bool atEndOfFrame) {
    const Wait::Kind kind = fibre.wait.kind_;
    if (atEndOfFrame || kind == Wait::Kind::EndOfFrame) return atEndOfFrame && kind == Wait::Kind::EndOfFrame;
    if (kind == Wait::Kind::Condition) return fibre.wait.until_();
    if (fibre.waitingSince == Time::frameCount()) return false;
    return fibre.due <= (kind == Wait::Kind::RealSeconds ? Time::realTime() : Time::gameTime()) + tolerance;
}

void Scheduler::ResumeDue(bool atEndOfFrame) {
    for (size_t index = 0, count = fibres.size(); index < count; ++index) {
        Fibre& fibre = *fibres[index];
        if (fibre.ended || !fibre.owner) continue;
        RunStep(fibre, [&] {
            if (IsDue(fibre, atEndOfFrame)) fibre.next.resume();
        });
    }
}

void Scheduler::AddDelayedCall(Component& owner, std::string message, float delay, float interval) {
    delayedCalls.push_back({&owner, std::move(message), Time::gameTime() + delay, interval});
}

void Scheduler::CancelDelayedCalls(const Component& owner, const std::string& message) {
    for (DelayedCall& call : delayedCalls) {
        if (Matches(call, owner, message)) call.owner = nullptr;
    }
}

bool Scheduler::HasDelayedCall(const Component& owner, const std::string& message) {
    return std::ranges::any_of(delayedCalls, [&](const DelayedCall& call) { return Matches(call, owner, message); });
}

void Scheduler::RunFrame() {
    RunDelayedCalls();
    ResumeDue(false);
}

void Scheduler::RunEndOfFrame() { ResumeDue(true); }

void Scheduler::DropEnded() {
    std::erase_if(delayedCalls, [](const DelayedCall& call) { return !call.owner; });
    // Their locals are destroyed after the list is whole again, since a destructor may start a routine.
    std::vector<std::shared_ptr<Fibre>> ended;
    for (auto& fibre : fibres) {
        if (fibre->ended || !fibre->owner) ended.push_back(std::move(fibre));
    }
    std::erase(fibres, nullptr);
}

}  // namespace runtime
