/*
 * Turns the state of a component and its object into lifecycle callbacks. Changes to either end in
 * `Refresh`, which compares the wanted state with the last one and calls only what differs;
 * `Finish` uses the same path for the end of life. Routines and delayed calls are passed on to the
 * scheduler, with the component as their owner.
 */
#include "runtime/scene/component.h"

#include "runtime/base/class_info.h"
#include "runtime/base/console.h"
#include "runtime/loop/scheduler.h"
#include "runtime/scene/world.h"

namespace runtime {

const Description Component::description = Describe<Component, EngineObject>("Runtime.Component")
                                               .Field("enabled", &Component::enabled, &Component::SetEnabled);

SceneObject& Component::sceneObject() const {
    if (!object_) throw std::logic_error(ClassNameOf(*this) + " is not on a scene object");
    return *object_;
}

Transform& Component::transform() const { return sceneObject().transform(); }

const std::string& Component::name() const { return object_ ? object_->name() : EngineObject::name(); }

void Component::SetName(std::string name) { sceneObject().SetName(std::move(name)); }

void Component::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Refresh();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // `enabled` is not asked: a disabled component on an active object may start routines.
    if (!sceneObject().activeInHierarchy() || finished_) {
        Console::LogError("a routine cannot start on " + ToString() + ", which is not active");
        return {};
    }
    // Set before the start, because the routine runs at once and may itself stop all routines or
    // deactivate the object.
    hasRoutines_ = true;
    return Scheduler::Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    if (std::exchange(hasRoutines_, false)) Scheduler::StopRoutines(*this);
}

void Component::Invoke(const std::string& message, float delay, float interval) {
    // Checked now, so that a wrong name fails at the caller and not when the delay is over.
    if (!ClassInfo::Of(*this)->FindReceiver(message)) {
        throw std::invalid_argument(ClassNameOf(*this) + " has no message '" + message + "'");
    }
    Scheduler::AddDelayedCall(*this, message, delay, interval);
}

void Component::CancelInvoke(const std::string& message) { Scheduler::CancelDelayedCalls(*this, message); }

bool Component::IsInvoking(const std::string& message) const { return Scheduler::HasDelayedCall(*this, message); }

bool Component::Receive(const std::string& message, const std::string& argument) {
    const ClassInfo::Receiver* receiver = ClassInfo::Of(*this)->FindReceiver(message);
    if (receiver) (*receiver)(*this, argument);
    return receiver;
}

void Component::DestroyImmediate() {
    // Also ends a repeated call that comes from this component's own `OnDisable` or `OnDestroy`.
    if (finished_) return;
    if (this == &transform()) throw std::logic_error("a transform is destroyed only with its object");
    // The last callbacks run while the component is still on its object, so they can reach it and
    // its other components.
    Finish();
    sceneObject().Remove(*this);
}

void Component::Decline(Callback callback) {
    World::Get().Unlist(*this, callback);
    places_[static_cast<int>(callback)] = declined;
}

void Component::Refresh() {
    const auto isActive = [this] { return object_ && object_->activeInHierarchy() && !finished_; };
    // The flag is set before the call, so a `Refresh` from inside `OnCreate` does not create
    // twice. The state is asked again below, because `OnCreate` may have deactivated the object.
    if (isActive() && !std::exchange(created_, true)) Guarded([this] { OnCreate(); });
    if (!isActive()) StopAllRoutines();

    const bool live = enabled_ && isActive();
    // `live_` changes before the callback too. If `OnEnable` disables the component, the nested
    // call finds it live and runs `OnDisable` at once.
    if (std::exchange(live_, live) == live) return;
    live ? World::Get().Admit(*this) : World::Get().Dismiss(*this);
    Guarded([&] { live ? OnEnable() : OnDisable(); });
}

void Component::Finish() {
    if (std::exchange(finished_, true)) return;
    // With `finished_` set, the component no longer counts as active, so this stops its routines
    // and runs `OnDisable` if it was live. `OnDestroy` follows.
    Refresh();
    if (created_) Guarded([this] { OnDestroy(); });
}

}  // namespace runtime
