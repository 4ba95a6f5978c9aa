#pragma once

#include <map>

#include "core/calls/qx_entry.h"
#include "modules/game_item_base.h"
#include "runtime/base/collections.h"

namespace QX::Framework {

class AssetBundleManager;

/// Switches the running module, and keeps the hosts and the bundle managers by module name. Main thread only.
class GameTypesMgr : public runtime::Object {
public:
    using BundleManagers = runtime::SharedDictionary<std::string, runtime::Ref<AssetBundleManager>>;

    /// The host whose scripts are running; null until the first switch.
    static inline std::shared_ptr<GameItemBase> curretItem;

    GameTypesMgr();

    /// Drops every bundle manager and host, starts the module afresh with `objs` as the arguments of its `InitGame`,
    /// and binds the frame hooks to it. An error reaches the caller; the hooks are then bound to the new module when
    /// it got as far as being current (only its `InitGame` failed), and empty when it did not.
    static void SwitchGame(const std::string& moduleName, const runtime::Values& objs);
    /// The registered host, or a new one whose entry script has run.
    static std::shared_ptr<GameItemBase> GetGame(const std::string& gameName);
    /// Made on the first request. The action, which may be null, is fired once either way, before this returns.
    static AssetBundleManager& GetBundleManager(const std::string& moudleName, const std::shared_ptr<QXEntry>& action);
    /// The live dictionary.
    static BundleManagers GetAllBundleManagers();

private:
    static const BundleManagers bundleDicts;
    static inline std::map<std::string, std::shared_ptr<GameItemBase>> gameItems;
};

}  // namespace QX::Framework
