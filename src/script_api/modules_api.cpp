#include "modules/bundles/asset_bundle_manager.h"
#include "modules/game_types_mgr.h"
#include "modules/hall_game_item.h"
#include "script/api.h"

namespace {

using namespace QX::Framework;

void Bind(script::Api& api) {
    api.Class<GameTypesMgr>("QX.Framework.GameTypesMgr")
        .Constructor<>()
        .StaticField("curretItem", &GameTypesMgr::curretItem)
        .Static("SwitchGame", &GameTypesMgr::SwitchGame)
        .Static("GetGame", &GameTypesMgr::GetGame)
        .Static("GetBundleManager", &GameTypesMgr::GetBundleManager, script::Defaults(nullptr))
        .Static("GetAllBundleManagers", &GameTypesMgr::GetAllBundleManagers);

    api.Class<GameItemBase>("GameItemBase")
        .Method("Init", &GameItemBase::Init)
        .Method("InitLua", &GameItemBase::InitLua)
        .Method("SwitchExecut", &GameItemBase::SwitchExecut)
        .Method("CleanLuaEnv", &GameItemBase::CleanLuaEnv)
        .Method("GetLuaEnv", &GameItemBase::GetLuaEnv)
        .Method("ExecuteLua", &GameItemBase::ExecuteLua)
        .Method("LoadLuaByFileStream", &GameItemBase::LoadLuaByFileStream);

    api.Class<HallGameItem, GameItemBase>("QX.Framework.HallGameItem")
        .Constructor<>()
        .Method("CustomLoader", &HallGameItem::CustomLoader);
}

const script::Binding binding(Bind);

}  // namespace
