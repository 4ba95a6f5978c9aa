/*
 * Drives component callbacks and carries out delayed destruction for the one shared world. An
 * enabled component that has not started waits in `starting_`; `RunStarts` starts it and puts it
 * in the lists that `Visit` walks, one for each callback. Memory handed to `Keep` or `Bury` is
 * held until `EndFrame`, which first carries out the destructions that are due.
 */
#include "runtime/scene/world.h"

#include "runtime/base/error.h"
#include "runtime/loop/scheduler.h"
#include "runtime/loop/time.h"

namespace runtime {
namespace {

constexpr Callback callbacks[] = {Callback::FixedStep, Callback::Frame, Callback::LateFrame};

}  // namespace

World& World::Get() {
    static World world;
    return world;
}

SceneObject& World::Adopt(std::shared_ptr<SceneObject> object, Transform* parent) {
    object->MoveUnder(parent ? &parent->sceneObject() : nullptr);
    object->AnnounceMove(nullptr);
    return *object;
}

void World::ReplaceScene(const SceneObject::Children& objects) {
    for (SceneObject* root : SceneObject::Roots()) {
        // A callback of an earlier destruction may have given this one a parent; it is then no
        // longer top-level and stays.
        if (!root->kept_ && !root->parent()) root->DestroyImmediate();
    }
    std::vector<SceneObject*> activated;
    for (const auto& object : objects) {
        object->MoveUnder(nullptr);
        object->UpdateActiveFlags(activated);
    }
    SceneObject::RefreshComponents(activated);
}

void World::Clear() {
    // A second round takes what the callbacks of the first have made.
    for (int round = 0; round < 2; ++round) {
        for (SceneObject* root : SceneObject::Roots()) root->DestroyImmediate();
    }
    EndFrame();
}

void World::Admit(Component& component) { component.started_ ? List(component) : starting_.push_back(&component); }

void World::List(Component& component) {
    for (size_t kind = 0; kind < visited_.size(); ++kind) {
        // A component that already has a place keeps it, so listing it twice does not get it
        // called twice.
        if (component.places_[kind] != Component::unlisted) continue;
        component.places_[kind] = static_cast<int>(visited_[kind].size());
        visited_[kind].push_back(&component);
    }
}

void World::Dismiss(Component& component) {
    for (const Callback callback : callbacks) Unlist(component, callback);
}

void World::Unlist(Component& component, Callback callback) {
    const auto kind = static_cast<size_t>(callback);
    // The slot is nulled, not erased, so that the other components' places stay right and a visit
    // in progress can go on by index.
    if (component.places_[kind] >= 0)
        visited_[kind][std::exchange(component.places_[kind], Component::unlisted)] = nullptr;
}

void World::RunStarts() {
    // By index: what a start enables is started in the same pass.
    for (size_t index = 0; index < starting_.size(); ++index) {
        Component* component = starting_[index];
        // A component enabled, disabled and enabled again before its start is queued twice;
        // `started_` lets only the first entry through. The flag is set before `OnStart`, so a
        // start that fails is not repeated.
        if (!component || !component->live_ || std::exchange(component->started_, true)) continue;
        List(*component);
        Guarded([component] { component->OnStart(); });
    }
    starting_.clear();
}

void World::Visit(Callback callback) {
    constexpr void (Component::*methods[])() = {&Component::OnFixedStep, &Component::OnFrame, &Component::OnLateFrame};
    const auto kind = static_cast<size_t>(callback);
    std::vector<Component*>& list = visited_[kind];
    // Closing the gaps shifts what follows, so places are renumbered: in {A, null, C}, C goes from
    // 2 to 1.
    if (std::erase(list, nullptr) > 0) {
        for (size_t index = 0; index < list.size(); ++index) list[index]->places_[kind] = static_cast<int>(index);
    }
    // The count is fixed beforehand: a component listed during the visit waits for the next one.
    for (size_t index = 0, count = list.size(); index < count; ++index) {
        if (Component* component = list[index]) Guarded([&] { (component->*methods[kind])(); });
    }
}

void World::Broadcast(const std::function<void(Component&)>& visit) {
    for (Component* component : SceneObject::FindAllOfType(*Component::description)) {
        if (!component->finished_) Guarded([&] { visit(*component); });
    }
}

// Due times are in game time. A delay of 2 at time 10 falls due at the first `EndFrame` at 12 or
// later, a delay of 0 at the next.
void World::DestroyLater(EngineObject& object, float delay) { doomed_.push_back({&object, Time::gameTime() + delay}); }

void World::Bury(std::shared_ptr<Component> component) {
    component->MarkDestroyed();
    Keep(std::move(component));
}

void World::EndFrame() {
    // By index: what a destruction dooms goes in the same pass.
    for (size_t index = 0; index < doomed_.size(); ++index) {
        if (doomed_[index].due > Time::gameTime()) continue;
        // The entry is emptied before the destruction runs, which also marks it for removal below.
        EngineObject* object = std::exchange(doomed_[index].object, nullptr);
        if (object) Guarded([object] { object->DestroyImmediate(); });
    }
    std::erase_if(doomed_, [](const Doomed& doomed) { return !doomed.object; });
    Scheduler::DropEnded();
    while (!graveyard_.empty()) std::exchange(graveyard_, {}).clear();
}

}  // namespace runtime
