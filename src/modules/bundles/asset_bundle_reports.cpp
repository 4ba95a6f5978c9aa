// What `AssetBundleManager` writes to the log for those who look for a fault.

#include <fmt/core.h>

#include "core/logging/debugger.h"
#include "modules/bundles/asset_bundle_manager.h"
#include "modules/game_types_mgr.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "runtime/io/local_address.h"
#include "runtime/loop/application.h"
#include "script/override.h"

namespace QX::Framework {
namespace {

using runtime::Application;

const std::string tag = "[AssetBundleManager] ";

void ReportPackagedBundles() {
    std::vector<std::string> names = runtime::local::ListPackage(Application::package(), "assets");
    if (names.empty())
        return Debugger::LogWarning(tag + "the packaged folder is absent: " + Application::streamingFolder());
    std::erase_if(names, [](const std::string& name) { return !name.ends_with(runtime::AssetBundle::suffix); });
    Debugger::Log(fmt::format("{}the packaged folder holds {} bundle files", tag, names.size()));
    for (const std::string& name : names) {
        if (runtime::Contains(name, "prefab_panellogon"))
            Debugger::Log(tag + "找到目标文件: " + Application::streamingFolder() + "/" + name);
    }
}

void EnsureDataFolder() {
    if (runtime::files::IsFolder(Application::dataFolder())) return;
    try {
        runtime::files::CreateFolders(Application::dataFolder());
        Debugger::Log(tag + "created the data folder " + Application::dataFolder());
    } catch (const std::exception& error) {
        Debugger::LogError(tag + "cannot create the data folder: " + error.what());
    }
}

}  // namespace

bool AssetBundleManager::CheckAndResolveConflict(const std::string& name) const {
    OVERRIDABLE(CheckAndResolveConflict, name);
    if (GetBundleInfo(name)) {
        Debugger::Log("AssetBundleManager: 当前模块中已存在 " + name);
        return true;
    }
    for (const auto& [module, manager] : std::map(GameTypesMgr::GetAllBundleManagers()->entries)) {
        if (module == moduleName || !manager || !manager->GetBundleInfo(name)) continue;
        Debugger::Log("AssetBundleManager: 其他模块 " + module + " 中已存在 " + name);
        return true;
    }
    return false;
}

void AssetBundleManager::CheckBundleStatus(const std::string& name) {
    OVERRIDABLE_STATIC(CheckBundleStatus, name);
    const auto validity = [](const auto& bundle) { return std::string(bundle ? "有效" : "null"); };
    Debugger::Log("=== AssetBundle状态检查: " + name + " ===");
    Debugger::Log("全局加载中: {0}", {IsGlobalLoading(name)});
    Debugger::Log("全局已加载: {0}", {IsGlobalLoaded(name)});
    if (IsGlobalLoaded(name)) Debugger::Log("全局AssetBundle实例: " + validity(GetGlobalLoadedBundle(name)));

    const AssetBundleManager* manager = Any();
    if (const Record record = manager ? manager->GetBundleInfo(name) : nullptr) {
        Debugger::Log("本地AssetBundleInfo: 存在");
        Debugger::Log("本地AssetBundle实例: " + validity(record->LiveBundle()));
        Debugger::Log("本地AssetBundleInfo.isReady: {0}", {record->isReady()});
        Debugger::Log("本地AssetBundleInfo.refCount: {0}", {record->refCount()});
    } else if (manager) {
        Debugger::Log("本地AssetBundleInfo: 不存在");
    }
    Debugger::Log("=== 检查完成 ===");
}

void AssetBundleManager::CheckAndFixResourceIssues() const {
    OVERRIDABLE(CheckAndFixResourceIssues);
    Debugger::Log(tag + "开始检查资源加载问题...");
    ReportPackagedBundles();
    EnsureDataFolder();
    for (const char* essential :
         {"SO_MonsterImageCollect", "so_monsterimagecollect", "prefab_paneldmgeffects", "prefab_panelinputeffect"}) {
        const std::string name = WithBundleSuffix(essential);
        if (const Record record = GetBundleInfo(name); !record) {
            Debugger::LogWarning(tag + "关键资源包未找到: " + name);
        } else if (!record->LiveBundle()) {
            Debugger::LogWarning(tag + "关键资源包为null: " + name);
        } else {
            Debugger::Log(tag + "关键资源包正常: " + name);
        }
    }
    Debugger::Log(tag + "资源检查完成");
}

}  // namespace QX::Framework
