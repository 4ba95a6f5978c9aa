#pragma once

#include <optional>

#include "runtime/base/object.h"

namespace QX::Framework {

/// Says where a module's bundle files are.
class AssetBundlePathResolver : public runtime::Object {
public:
    /// The one that was made last.
    static inline runtime::Ref<AssetBundlePathResolver> instance;
    static inline std::string m_szPlatformTAG = "windows";

    AssetBundlePathResolver(const std::string& moduleName, const std::optional<std::string>& exportPath);

    /// The module's name.
    virtual std::string BundleSaveDirName() const;
    virtual void SetBundleSaveDirName(const std::string& name);
    std::optional<std::string> BundleSavePath() const;
    void SetBundleSavePath(const std::optional<std::string>& path);
    virtual std::string HashCacheSaveFile() const;
    /// A local address; `forWWW` has no effect.
    virtual std::string GetBundleSourceFile(const std::string& path, bool forWWW) const;
    virtual std::string DependFileName() const;
    /// The folder is created on first use.
    virtual std::string BundleCacheDir();

private:
    std::string bundleSaveDirName = "Hall";
    std::optional<std::string> bundleSavePath;
    std::string cacheDir;
};

}  // namespace QX::Framework
