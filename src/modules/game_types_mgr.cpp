#include "modules/game_types_mgr.h"

#include "core/calls/game_loop.h"
#include "core/config/game_path.h"
#include "core/logging/debugger.h"
#include "core/shell_host.h"
#include "modules/bundles/asset_bundle_manager.h"
#include "modules/hall_game_item.h"
#include "script/override.h"

namespace QX::Framework {

const GameTypesMgr::BundleManagers GameTypesMgr::bundleDicts = std::make_shared<BundleManagers::element_type>();

GameTypesMgr::GameTypesMgr() { OVERRIDABLE_NEW(GameTypesMgr); }

void GameTypesMgr::SwitchGame(const std::string& moduleName, const runtime::Values& objs) {
    OVERRIDABLE_STATIC(SwitchGame, moduleName, objs);
    // Before anything is retired, so that a refused name leaves the module that runs.
    CheckModuleStaysInside(moduleName);
    // The previous module's hooks go now, so that none of them outlives it when this switch fails part way.
    GameLoop::_luaUpdate = nullptr;
    GameLoop::_luaFixeUpdate = nullptr;
    // Each is retired whatever an override does in another, or some would be left running.
    for (const auto& [name, manager] : std::exchange(bundleDicts->entries, {})) {
        if (manager) runtime::Guarded([&] { manager->Retire(); });
    }
    for (const auto& [name, host] : std::exchange(gameItems, {})) runtime::Guarded([&] { host->Retire(); });

    const std::shared_ptr<GameItemBase> host = GetGame(moduleName);
    curretItem = host;
    // A switch made by its InitGame has bound the hooks already; this host is dropped then.
    const auto bindHooks = [&] {
        if (const auto known = gameItems.find(moduleName); known != gameItems.end() && known->second == host) {
            GameLoop::InitParam();
        }
    };
    try {
        runtime::Ref(host.get())->SwitchExecut(objs);
    } catch (const std::exception&) {
        // The module is current even though its start failed, and the hooks are always the current module's.
        try {
            bindHooks();
        } catch (const std::exception& error) {
            Debugger::LogError(error.what());
        }
        throw;
    }
    bindHooks();
    ShellHost::Get().LogTiming(" SwitchGame");
}

std::shared_ptr<GameItemBase> GameTypesMgr::GetGame(const std::string& gameName) {
    OVERRIDABLE_STATIC(GetGame, gameName);
    if (const auto known = gameItems.find(gameName); known != gameItems.end()) return known->second;

    const auto host = std::make_shared<HallGameItem>();
    try {
        host->Init(gameName);
        host->InitLua();
    } catch (const std::exception&) {
        host->Retire();
        throw;
    }
    // The entry script itself may have had a host registered under this name.
    if (const auto displaced = std::exchange(gameItems[gameName], host)) displaced->Retire();
    return host;
}

AssetBundleManager& GameTypesMgr::GetBundleManager(const std::string& moudleName,
                                                   const std::shared_ptr<QXEntry>& action) {
    OVERRIDABLE_STATIC(GetBundleManager, moudleName, action);
    CheckModuleStaysInside(moudleName);
    if (AssetBundleManager* known = bundleDicts->entries[moudleName]) {
        QXEntry::Fire(action);
        return *known;
    }
    runtime::SceneObject& object = runtime::SceneObject::Create("AssetBundleManager" + moudleName);
    object.KeepAcrossScenes();
    AssetBundleManager& manager = object.AddComponent<AssetBundleManager>();
    // Entered first, so that an action which asks for its own module gets this manager.
    bundleDicts->entries[moudleName] = &manager;
    manager.Init(moudleName, action);
    return manager;
}

GameTypesMgr::BundleManagers GameTypesMgr::GetAllBundleManagers() {
    OVERRIDABLE_STATIC(GetAllBundleManagers);
    return bundleDicts;
}

}  // namespace QX::Framework
