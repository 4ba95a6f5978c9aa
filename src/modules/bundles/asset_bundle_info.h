#pragma once

#include "modules/bundles/asset_bundle_data.h"
#include "modules/or_gone.h"
#include "runtime/assets/asset_bundle.h"
#include "runtime/base/collections.h"
#include "runtime/base/event.h"
#include "runtime/scene/scene_object.h"

/// The record of one loaded bundle, and of who uses it: a count, and owners that stop counting when they are
/// destroyed. Its manager sweeps it once it has been unused for long enough. A disposed record is safe to use.
class AssetBundleInfo : public runtime::Object {
public:
    using OnUnloadedHandler = runtime::Event<AssetBundleInfo&>;
    using Owner = OrGone<runtime::EngineObject>;
    using Assets = std::vector<std::shared_ptr<runtime::EngineObject>>;

    AssetBundleInfo();
    AssetBundleInfo(runtime::EngineObject* mainObject, const std::string& bundleName);

    int refCount() const;
    void SetRefCount(int count);
    bool isReady() const;
    void SetIsReady(bool ready);
    /// Ready, not locked, not counted, without owners, and more than `minLifeTime` past the last reset.
    bool isUnused();
    /// Null when the load failed or the bundle has been unloaded since, be it through another record.
    std::shared_ptr<runtime::AssetBundle> LiveBundle() const;

    /// Counts once as a use of the target, until this record is disposed.
    void AddDependency(AssetBundleInfo* target);
    runtime::SharedList<std::shared_ptr<AssetBundleInfo>> GetDepInfo() const;
    void Retain();
    void Release();
    /// Throws when there is no owner.
    void Retain(Owner owner);
    void Release(Owner owner);
    /// Forgets the owners that are gone, and gives the number of the others.
    int UpdateReference();
    /// These two do nothing until the record is ready.
    void ResetLifeTime();
    void SetLockState(bool lock);

    /// The bundle's first asset. Without a bundle it is null, and the bundle is requested again.
    virtual runtime::EngineObject* mainObject();
    /// Gives the main object, with the user as an owner. With the flag, the component's object is the owner.
    runtime::EngineObject* Require(Owner user);
    runtime::EngineObject* Require(OrGone<runtime::Component> component, bool flag);
    /// A copy of the main object, which becomes an owner. Null unless that is a template.
    virtual runtime::SceneObject* Instantiate();
    virtual runtime::SceneObject* Instantiate(bool enable);
    virtual runtime::SceneObject* Instantiate(runtime::Vector3 position, runtime::Quaternion rotation, bool enable);

    std::vector<std::string> GetAllScenePaths() const;
    /// The assets of a class in this bundle, and in those that it depends on. None for a null class.
    Assets GetAllObjects(const runtime::Value& type) const;
    Assets GetDepsAllObjects(const runtime::Value& type) const;

    template <class T>
    std::shared_ptr<T> LoadAsset(Owner user, const std::string& name) {
        const auto asset = LiveBundle() ? bundle->Load<T>(name) : nullptr;
        if (asset) Retain(user);
        return asset;
    }
    /// Nothing when the bundle is gone.
    template <class T>
    std::optional<std::vector<std::shared_ptr<T>>> LoadAllAsset() const {
        return LiveBundle() ? std::optional(bundle->LoadAll<T>()) : std::nullopt;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetAssetsDep() const {
        std::vector<std::shared_ptr<T>> all;
        for (const auto& asset : GetDepsAllObjects(T::description)) all.push_back(std::static_pointer_cast<T>(asset));
        return all;
    }
    template <class T>
    T* Require(Owner user) {
        T* object = dynamic_cast<T*>(mainObject());
        if (object) Retain(user);
        return object;
    }

    /// Unloads the bundle (a second later on iOS and Windows), releases the dependencies and raises `onUnloaded`.
    virtual void Dispose();
    /// Assets that were taken from the bundle live on.
    void UnloadAB();

    OnUnloadedHandler onUnloaded;
    /// The loader's own, raised just before: a script that assigns `onUnloaded` replaces all of its handlers.
    OnUnloadedHandler resetLoader;
    std::shared_ptr<runtime::AssetBundle> bundle;
    /// The full name in lower case.
    std::string bundleName;
    std::shared_ptr<AssetBundleData> data;
    /// In game seconds.
    float minLifeTime = 60;

private:
    void UnloadBundle();
    void RequestAgain();
    /// "AssetBundle '<name>'", as the log calls it.
    std::string Label() const;
    /// Not yet in the scene, so that its components first see it under its final name and in its final place.
    std::shared_ptr<runtime::SceneObject> CopyTemplate(bool enable);

    double _readyTime = 0;
    bool _isReady = false;
    bool _isLoacked = false;
    runtime::Value _mainObject;
    int _refCount = 0;
    runtime::SharedList<std::shared_ptr<AssetBundleInfo>> deps =
        std::make_shared<runtime::List<std::shared_ptr<AssetBundleInfo>>>();
    /// The names of the records that depend on this one.
    std::vector<std::string> depChildren;
    std::vector<runtime::Ref<runtime::EngineObject>> references;
};
