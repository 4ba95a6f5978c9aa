#pragma once

#include <map>

#include "modules/game_item_base.h"

namespace QX::Framework {

/// Switches the running module, and keeps the hosts by module name. Main thread only.
class GameTypesMgr : public runtime::Object {
public:
    /// The host whose scripts are running; null until the first switch.
    static inline std::shared_ptr<GameItemBase> curretItem;

    GameTypesMgr();

    /// Drops every host, starts the module afresh with `objs` as the arguments of its `InitGame`, and binds the
    /// frame hooks to it. After an error, which reaches the caller, the hooks are bound as they were.
    static void SwitchGame(const std::string& moduleName, const runtime::Values& objs);
    /// The registered host, or a new one whose entry script has run.
    static std::shared_ptr<GameItemBase> GetGame(const std::string& gameName);

private:
    static inline std::map<std::string, std::shared_ptr<GameItemBase>> gameItems;
};

}  // namespace QX::Framework
