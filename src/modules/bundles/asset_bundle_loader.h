#pragma once

#include "modules/bundles/asset_bundle_info.h"

namespace QX::Framework {

class AssetBundleManager;

enum class LoadState { State_None = 0, State_Loading = 1, State_Error = 2, State_Complete = 3 };

/// Brings one bundle into memory for a manager, and tells everyone who asked for it. A manager keeps its loaders:
/// one whose bundle is loaded answers at once, and one whose record was disposed loads again.
class AssetBundleLoader : public runtime::Object {
public:
    /// Takes the record, or null for a bundle that cannot be had.
    using Handler = std::function<void(const std::shared_ptr<AssetBundleInfo>&)>;

    static inline std::vector<std::string> mLoadList;
    static void ClearLoadList();
    /// Removes the first entry of `mLoadList` that contains the name.
    void RemoveCache(const std::string& name);

    int id() const;
    void SetId(int id);
    int prority() const;
    /// A raise passes on to the dependencies.
    void SetPrority(int priority);
    /// Negative when this one goes first: the higher priority, and then the lower id.
    virtual int CompareTo(const AssetBundleLoader& other) const;
    virtual bool isComplete() const;

    virtual void Start();
    /// The manager calls it when a slot is free.
    virtual void LoadBundle();
    /// Each calls the waiting handlers and reports to the manager.
    virtual void Complete();
    virtual void Error();
    /// Calls the waiting handlers once. One that fails is logged and the others still run.
    void FireEvent();
    /// Parts the loader from its manager, which has been stopped. It does nothing more and calls no handler.
    virtual void Abandon();

    std::vector<Handler> onComplete;
    /// The full name, as "dep.all" spells it.
    std::string bundleName;
    std::shared_ptr<AssetBundleData> bundleData;
    std::shared_ptr<AssetBundleInfo> bundleInfo;
    /// Null once abandoned, which any handler may bring about.
    runtime::Ref<AssetBundleManager> bundleManager;
    LoadState state = LoadState::State_None;

protected:
    AssetBundleLoader();
    void RefreshPrority();

    std::vector<std::shared_ptr<AssetBundleLoader>> depLoaders;

private:
    static inline int idCounter = 0;

    int _prority = 0;
    int _id = 0;
};

/// Stands in for a bundle that no manifest knows, under the name that was asked for, and fails as soon as it is
/// started.
class MissAssetBundleLoader final : public AssetBundleLoader {
public:
    MissAssetBundleLoader();

    void Start() override;
};

/// How far a manager's batch has come.
class AssetBundleLoadProgress final : public runtime::Object {
public:
    AssetBundleLoadProgress();

    /// For the scripts; the shell never sets it.
    float percent = 0;
    int total = 0;
    int complete = 0;
    /// The one that reported last.
    std::shared_ptr<AssetBundleLoader> loader;
};

}  // namespace QX::Framework
