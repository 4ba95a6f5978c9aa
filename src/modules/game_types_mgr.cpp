#include "modules/game_types_mgr.h"

#include "core/calls/game_loop.h"
#include "core/shell_host.h"
#include "modules/hall_game_item.h"
#include "script/override.h"

namespace QX::Framework {

GameTypesMgr::GameTypesMgr() { OVERRIDABLE_NEW(GameTypesMgr); }

void GameTypesMgr::SwitchGame(const std::string& moduleName, const runtime::Values& objs) {
    OVERRIDABLE_STATIC(SwitchGame, moduleName, objs);
    for (const auto& [name, host] : std::exchange(gameItems, {})) host->Retire();

    const std::shared_ptr<GameItemBase> host = GetGame(moduleName);
    curretItem = host;
    runtime::Ref(host.get())->SwitchExecut(objs);
    GameLoop::InitParam();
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

}  // namespace QX::Framework
