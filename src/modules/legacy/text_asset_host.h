#pragma once

#include "runtime/assets/asset_bundle.h"
#include "runtime/io/files.h"
#include "script/override.h"

/// What the two older module hosts share: scripts that come as the text assets of one bundle. They go by file name
/// alone, in one index for all instances of a class, so of two with the same name the later one counts.
template <class Self, class Base>
class TextAssetHost : public Base {
public:
    static inline std::string szLuaTextAssetName = std::string("textAsset") + runtime::AssetBundle::suffix;

    /// Indexes the scripts, and runs `xml_action`.
    void LoadTextAsset(runtime::AssetBundle& bundle) {
        OVERRIDABLE(LoadTextAsset, bundle);
        for (const std::string& entry : bundle.store().entries()) {
            const std::string name = runtime::files::NameOf(entry);
            const size_t extension = name.rfind(".lua");
            if (extension == std::string::npos) continue;
            if (auto script = bundle.Load<runtime::TextAsset>(entry)) dicTextAsset[name.substr(0, extension)] = script;
        }
        if (const std::function<void()> action = xml_action) action();
    }

    /// Throws for an unknown name.
    std::shared_ptr<runtime::TextAsset> GetTextAsset(const std::string& szName) const {
        OVERRIDABLE(GetTextAsset, szName);
        const auto found = dicTextAsset.find(szName);
        if (found == dicTextAsset.end()) throw std::runtime_error("TextAsset不存在..." + szName);
        return found->second;
    }

    /// The text of the module's manifest.
    std::string moudlexml;

protected:
    /// From a file without a resource header. Throws when it is no bundle.
    static runtime::Task<std::shared_ptr<runtime::AssetBundle>> CreateBundle(std::string bytes, std::string path) {
        OVERRIDABLE_STATIC_ROUTINE(CreateBundle, bytes, path);
        const auto bundle = co_await runtime::AssetBundle::LoadFromMemoryAsync(std::move(bytes), path);
        if (!bundle) throw std::runtime_error(path + " is not a bundle");
        co_return bundle;
    }

    static inline std::unordered_map<std::string, std::shared_ptr<runtime::TextAsset>> dicTextAsset;

    std::function<void()> xml_action;
};
