#pragma once

#include "modules/bundles/asset_bundle_loader.h"

namespace QX::Framework {

/// Waits for the dependencies and for a slot, finds the file in the module's folder or the hall's, and fetches it.
///
/// A dependency that fails does not stop it. A file that cannot be had ends as a record without a bundle. Loaders
/// that depend on each other in a circle fail, and a loader that has failed stays so.
class MobileAssetBundleLoader : public AssetBundleLoader {
public:
    MobileAssetBundleLoader();

    void Start() override;
    void LoadBundle() override;
    void Complete() override;
    void Error() override;

protected:
    /// Loads `_assetBundleSourceFile` into `_bundle`, and completes or fails.
    virtual runtime::Routine LoadFromPackage();

    std::shared_ptr<runtime::AssetBundle> _bundle;
    std::string _assetBundleSourceFile;

private:
    void LoadDepends();
    void CheckDepComplete();
    void OnDepComplete(const std::shared_ptr<AssetBundleInfo>& record);
    void OnBundleUnload(AssetBundleInfo& record);

    /// Whether waiting for the dependency would close a circle. If so, all loaders on it are marked to fail.
    static bool ClosesCycle(const AssetBundleLoader& dependency);
    /// Sets `_assetBundleSourceFile`; false when there is nothing for this loader to read.
    bool FindSourceFile();
    static runtime::Routine Run(std::shared_ptr<MobileAssetBundleLoader> loader);

    /// The loaders that are starting their dependencies just now, each for the one before it.
    static inline std::vector<MobileAssetBundleLoader*> starting_;

    int _currentLoadingDepCount = 0;
    bool _hasError = false;
    bool onCycle_ = false;
};

/// Reads the file without its resource header. Through the managers' registry, a file is read once for all modules.
class AndroidAssetBundleLoader final : public MobileAssetBundleLoader {
public:
    AndroidAssetBundleLoader();

    void Abandon() override;

private:
    runtime::Routine LoadFromPackage() override;

    /// The bundle that another loader has loaded or is loading; null when this one has to read the file.
    runtime::Task<std::shared_ptr<runtime::AssetBundle>> TakeRegistered();
    /// Gives back this loader's loading mark, when it holds one. Runs at the end of the load's scope, also when the
    /// load's routine is stopped, so an override that raises is logged and this runs all the same.
    void ReleaseMark();

    bool holdsMark_ = false;
};

/// Reads the file from the module's folder as it stands.
class IOSAssetBundleLoader final : public MobileAssetBundleLoader {
public:
    IOSAssetBundleLoader();

private:
    runtime::Routine LoadFromPackage() override;
};

}  // namespace QX::Framework
