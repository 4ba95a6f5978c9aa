#pragma once

#include "runtime/base/collections.h"
#include "runtime/scene/scene_object.h"

namespace Engine {

/// Searches and changes whole branches of the scene. Scripts call most of these as methods of their first argument.
class GameObjectExtensions {
public:
    using SceneObject = runtime::SceneObject;
    using Objects = std::vector<runtime::Ref<SceneObject>>;
    using Predicate = std::function<bool(SceneObject&)>;

    /// Every descendant of that name, each before those below it.
    static std::vector<runtime::Transform*> FindAllChild(runtime::Transform& root, const std::string& name);
    static Objects FindAllChild(SceneObject& root, const std::string& name);

    /// These two list an object's children, and then what is below them, last child first. The first passes over
    /// all that is below an object it rejects. A null predicate takes everything.
    static Objects WhereTree(SceneObject& root, const Predicate& predicate = nullptr);
    static Objects Where(SceneObject& root, const Predicate& predicate = nullptr);
    /// In the reverse order of `Where`, so an object comes after its children.
    static void Traverse(SceneObject& root, const std::function<void(SceneObject&)>& action = nullptr);

    static runtime::Component& EnsureComponent(SceneObject& target, const runtime::ClassInfo& type);
    template <class T>
    static T& EnsureComponent(SceneObject& target) {
        return target.GetOrAddComponent<T>();
    }
    template <class T>
    static T* FindComponent(SceneObject* target, const std::string& path) {
        const SceneObject* found = FindGameObject(target, path);
        return found ? found->GetComponent<T>() : nullptr;
    }

    /// By a path divided by "/".
    static SceneObject* FindGameObject(SceneObject* target, const std::string& path);
    /// By a path divided by ".", in which each name's first letter may have either case.
    static SceneObject* FindGameObject2(SceneObject& target, const std::string& path);
    /// These two look at the root and its active descendants, or without a root at the scene's active objects.
    static SceneObject* FindGameObjbyName(SceneObject* root, const std::string& name);
    static SceneObject* FindFirstGameObjByPrefix(SceneObject* root, const std::string& prefix);

    /// These two change the children first, from the last.
    static void SetActiveRecursively(SceneObject& target, bool bActive);
    static void SetLayerRecursively(SceneObject& target, int layer);
    static void SetActiveFast(SceneObject& go, bool active);
    static void SetActiveFast(runtime::Component* comp, bool active);
};

}  // namespace Engine

class EngineObjectExtention {
public:
    /// Also true for an object that has been destroyed.
    static bool IsNull(const runtime::Value& o);
};

/// For a component that finds at its creation that its kind has an instance already. It takes its own object with
/// it, unless the run keeps that object (as it keeps "Main"): then only the component goes, and all else on the
/// object stays. Either way it is disabled at once, so that it makes no callbacks in the frame that it has left.
void DropDuplicate(runtime::Component& duplicate);

/// Paths for diagnostics. One that finds no end on its way up begins with "/", and leaves out the top-level object.
class LFHierarchy {
public:
    /// From below `parent`.
    static std::string GetHierarchy(const runtime::Transform& transform, const runtime::Transform* parent = nullptr);
    static std::string GetHierarchy(const runtime::SceneObject& gameObject,
                                    const runtime::SceneObject* parent = nullptr);

    /// From below the nearest ancestor that has a `T`.
    template <class T>
    static std::string GetHierarchy(const runtime::Transform* transform) {
        if (!transform || !transform->parent()) return "";
        const T* end = transform->parent()->sceneObject().template GetComponentInParent<T>();
        return GetHierarchy(*transform, end ? &end->transform() : nullptr);
    }
};
