/*
 * Works out paths for one module's bundles. The constructor stores the directory name and export
 * path and publishes the object through the shared `instance`, where a later resolver replaces an
 * earlier one. Source paths are rebuilt on each call, so they follow a changed directory name,
 * while the cache folder is worked out once and kept.
 */
#include "modules/bundles/asset_bundle_path_resolver.h"

#include "core/config/game_path.h"
#include "runtime/io/files.h"
#include "runtime/loop/application.h"
#include "script/override.h"

namespace QX::Framework {

AssetBundlePathResolver::AssetBundlePathResolver(const std::string& moduleName,
                                                 const std::optional<std::string>& exportPath) {
    OVERRIDABLE_NEW(AssetBundlePathResolver, moduleName, exportPath);
    instance = this;
    // Virtual dispatch cannot reach a derived class during construction, so a subclass's own
    // setter does not see this first name.
    AssetBundlePathResolver::SetBundleSaveDirName(moduleName);
    SetBundleSavePath(exportPath);
}

std::string AssetBundlePathResolver::BundleSaveDirName() const {
    OVERRIDABLE(BundleSaveDirName);
    return bundleSaveDirName;
}

void AssetBundlePathResolver::SetBundleSaveDirName(const std::string& name) {
    OVERRIDABLE(SetBundleSaveDirName, name);
    bundleSaveDirName = name;
}

std::optional<std::string> AssetBundlePathResolver::BundleSavePath() const {
    OVERRIDABLE(BundleSavePath);
    return bundleSavePath;
}

void AssetBundlePathResolver::SetBundleSavePath(const std::optional<std::string>& path) {
    OVERRIDABLE(SetBundleSavePath, path);
    bundleSavePath = path;
}

std::string AssetBundlePathResolver::HashCacheSaveFile() const {
    OVERRIDABLE(HashCacheSaveFile);
    return "Assets/AssetsPackage/cache.txt";
}

std::string AssetBundlePathResolver::GetBundleSourceFile(const std::string& path, bool forWWW) const {
    OVERRIDABLE(GetBundleSourceFile, path, forWWW);
    // Joined as is: any separator needed must already be in one of the two parts.
    return GamePath::GetDeviceResPath(BundleSaveDirName(), true) + path;
}

std::string AssetBundlePathResolver::DependFileName() const {
    OVERRIDABLE(DependFileName);
    return "dep.all";
}

std::string AssetBundlePathResolver::BundleCacheDir() {
    OVERRIDABLE(BundleCacheDir);
    if (cacheDir.empty()) {
        const std::string folder = runtime::files::Absolute(runtime::Application::dataFolder() + "/AssetBundles");
        runtime::files::CreateFolders(folder);
        // Set last, so an exception above leaves it empty and the next call tries again.
        cacheDir = folder;
    }
    return cacheDir;
}

}  // namespace QX::Framework
