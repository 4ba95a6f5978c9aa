#pragma once

#include <mutex>

#include "runtime/base/class_info.h"
#include "runtime/scene/scene_object.h"

namespace Engine {

/// The persistent object under which component singletons are made.
constexpr const char* singletonRootName = "Singletons";

/// The base of a component that exists once and survives scene loads. The first `T` to be created is adopted,
/// whether a scene holds it or `Instance` makes it.
template <class T>
class ComponentSingleton : public runtime::Component {
public:
    static T& Instance() {
        CreateInstance();
        return *_instance;
    }

    /// False when there is one already.
    static bool CreateInstance() {
        if (_instance) return false;
        const std::lock_guard lock(syslock);
        runtime::SceneObject* root = runtime::SceneObject::Find(std::string("/") + singletonRootName);
        if (!root) {
            root = &runtime::SceneObject::Create(singletonRootName);
            root->KeepAcrossScenes();
        }
        if (_instance) return true;
        runtime::SceneObject& object = runtime::SceneObject::Create(runtime::ClassNameOf(typeid(T)));
        object.AddComponent<T>();
        runtime::Transform& placement = object.transform();
        placement.SetParent(&root->transform());
        // Upright and at the root's origin, however the root itself has been moved.
        placement.SetLocalPosition({});
        placement.SetLocalScale({1, 1, 1});
        placement.SetRotation({});
        return true;
    }

    /// A hook for derived classes; the base never calls it.
    virtual void Startup() {}

    void DestroySelf() {
        Retire();
        sceneObject().Destroy();
    }

protected:
    /// On adoption.
    virtual void OnInit() {}
    /// These two run once, in this order, when the adopted instance goes away.
    virtual void BeforeDestroy() {}
    virtual void Dispose() {}

    void OnCreate() override { InitSingleTen(); }
    void OnDestroy() override { Retire(); }

private:
    void InitSingleTen() {
        if (_instance) return;
        _instance = static_cast<T*>(this);
        OnInit();
        sceneObject().KeepAcrossScenes();
    }

    void Retire() {
        if (_instance.get() != this) return;
        BeforeDestroy();
        Dispose();
        _instance = nullptr;
    }

    static inline runtime::Ref<T> _instance;
    static inline std::recursive_mutex syslock;
};

/// The base of a plain object that is made on first use. A `T` with a private constructor befriends this class.
template <class T>
class Singleton : public runtime::Object {
public:
    static T& Instance() {
        static const std::shared_ptr<T> _instance(new T);
        return *_instance;
    }

    /// Hooks for derived classes; the base never calls them.
    virtual void Init() {}
    virtual void Release() {}
};

}  // namespace Engine
