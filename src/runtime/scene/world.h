#pragma once

#include "runtime/scene/scene_object.h"

namespace runtime {

/// Owns the scene's objects and makes the loop's calls on their components. Internal to the engine layer.
class World {
public:
    static World& Get();

    SceneObject::Children& roots() { return roots_; }
    /// Makes a template part of the scene, which creates its components.
    SceneObject& Adopt(std::shared_ptr<SceneObject> object, Transform* parent);
    /// Destroys the top-level objects that are not kept, and adopts these, all before the first callback.
    void ReplaceScene(const SceneObject::Children& objects);
    void Clear();

    /// A component has been enabled, or disabled.
    void Admit(Component& component);
    void Dismiss(Component& component);
    void Unlist(Component& component, Callback callback);

    void RunStarts();
    void Visit(Callback callback);
    /// Visits every component on an active object.
    void Broadcast(const std::function<void(Component&)>& visit);

    void DestroyLater(EngineObject& object, float delay);
    /// Keeps an object's memory until the end of the frame.
    void Keep(std::shared_ptr<Object> object) { graveyard_.push_back(std::move(object)); }
    /// The same, for a component that is destroyed as of now.
    void Bury(std::shared_ptr<Component> component);
    /// Carries out the destructions that are due, and frees what has been destroyed.
    void EndFrame();

private:
    struct Doomed {
        Ref<EngineObject> object;
        double due;
    };

    void List(Component& component);

    SceneObject::Children roots_;
    std::vector<Ref<Component>> starting_;
    /// For each `Callback`. Who leaves leaves a null, which the next visit closes up.
    std::array<std::vector<Component*>, 3> visited_;
    std::vector<Doomed> doomed_;
    std::vector<std::shared_ptr<Object>> graveyard_;
};

}  // namespace runtime
