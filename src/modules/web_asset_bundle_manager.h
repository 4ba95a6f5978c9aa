#pragma once

#include "core/containers/singleton.h"
#include "runtime/assets/asset_bundle.h"

/// Loads the script bundles of the hall and the main module from the package, starts the scripts when both are in,
/// and serves the script loader from them. A bundle that fails is not tried again.
class WebAssetBundleManager final : public Engine::ComponentSingleton<WebAssetBundleManager> {
public:
    static const runtime::Description description;

    WebAssetBundleManager();

    bool IsLuaBundlesLoaded() const;
    /// The callback, which may be null, also runs after a failure.
    runtime::Routine LoadLuaBundle(std::string modeName, std::function<void()> callback);
    /// From the bundle that came in first, when both have it.
    std::optional<std::string> GetLuaScript(const std::string& path);
    void ClearLuaBundleCache();

private:
    void OnStart() override;

    /// The last text asset that was fetched.
    std::shared_ptr<runtime::TextAsset> luabundle;
    std::vector<std::shared_ptr<runtime::AssetBundle>> luaBundleList;
    bool isLuaBundlesLoaded = false;
};
