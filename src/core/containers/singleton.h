#pragma once

#include <mutex>

#include "runtime/base/class_info.h"
#include "runtime/scene/scene_object.h"
#include "script/override.h"

namespace Engine {

/// The persistent object under which component singletons are made.
constexpr const char* singletonRootName = "Singletons";

/// The base of a component that exists once and survives scene loads. The first `Self` to be created is adopted,
/// whether a scene holds it or `Instance` makes it. Each `Self` has slots of its own.
template <class Self>
class ComponentSingleton : public runtime::Component {
public:
    static Self& Instance() {
        OVERRIDABLE_STATIC(Instance);
        CreateInstance();
        return *_instance;
    }

    /// False when there is one already.
    static bool CreateInstance() {
        OVERRIDABLE_STATIC(CreateInstance);
        if (_instance) return false;
        const std::lock_guard lock(syslock);
        runtime::SceneObject* root = runtime::SceneObject::Find(std::string("/") + singletonRootName);
        if (!root) {
            root = &runtime::SceneObject::Create(singletonRootName);
            root->KeepAcrossScenes();
        }
        if (_instance) return true;
        runtime::SceneObject& object = runtime::SceneObject::Create(runtime::ClassNameOf(typeid(Self)));
        object.AddComponent<Self>();
        runtime::Transform& placement = object.transform();
        placement.SetParent(&root->transform());
        // Upright and at the root's origin, however the root itself has been moved.
        placement.SetLocalPosition({});
        placement.SetLocalScale({1, 1, 1});
        placement.SetRotation({});
        return true;
    }

    /// A hook for derived classes; the base never calls it.
    virtual void Startup() { OVERRIDABLE(Startup); }

    void DestroySelf() {
        OVERRIDABLE(DestroySelf);
        Retire();
        sceneObject().Destroy();
    }

protected:
    /// On adoption.
    virtual void OnInit() { OVERRIDABLE(OnInit); }
    /// These two run once, in this order, when the adopted instance goes away.
    virtual void BeforeDestroy() { OVERRIDABLE(BeforeDestroy); }
    virtual void Dispose() { OVERRIDABLE(Dispose); }

    void OnCreate() override {
        OVERRIDABLE(OnCreate);
        InitSingleTen();
    }
    void OnDestroy() override {
        OVERRIDABLE(OnDestroy);
        Retire();
    }

private:
    void InitSingleTen() {
        OVERRIDABLE(InitSingleTen);
        if (_instance) return;
        _instance = static_cast<Self*>(this);
        OnInit();
        sceneObject().KeepAcrossScenes();
    }

    void Retire() {
        OVERRIDABLE(Retire);
        if (_instance.get() != this) return;
        BeforeDestroy();
        Dispose();
        _instance = nullptr;
    }

    static inline runtime::Ref<Self> _instance;
    static inline std::recursive_mutex syslock;
};

/// The base of a plain object that is made on first use. A `Self` with a private constructor befriends this class.
template <class Self>
class Singleton : public runtime::Object {
public:
    static Self& Instance() {
        OVERRIDABLE_STATIC(Instance);
        static const std::shared_ptr<Self> _instance(new Self);
        return *_instance;
    }

    /// Hooks for derived classes; the base never calls them.
    virtual void Init() { OVERRIDABLE(Init); }
    virtual void Release() { OVERRIDABLE(Release); }
};

}  // namespace Engine
