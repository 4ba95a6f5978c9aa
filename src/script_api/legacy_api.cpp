#include "modules/legacy/lua_env_manager.h"
#include "modules/legacy/module_load_res.h"
#include "modules/legacy/old_game_item.h"
#include "modules/legacy/res_load_mgr.h"
#include "modules/legacy/res_util.h"
#include "script/api.h"

namespace {

using script::Select;

/// What the two hosts have alike.
template <class Host>
script::ClassBinding<Host> BindHost(script::ClassBinding<Host> host) {
    return host.StaticField("szLuaTextAssetName", &Host::szLuaTextAssetName)
        .Field("moudlexml", &Host::moudlexml)
        .Method("GetModuleXml", &Host::GetModuleXml)
        .Method("LoadModuleFile", &Host::LoadModuleFile)
        .Method("LoadTextAsset", &Host::LoadTextAsset)
        .Method("GetTextAsset", &Host::GetTextAsset)
        .Method("ModulePath", &Host::ModulePath);
}

void BindHosts(script::Api& api) {
    BindHost(api.Class<OldGameItem, GameItemBase>("OldGameItem"))
        .Constructor<>()
        .Method("InitEnvironment", &OldGameItem::InitEnvironment)
        .Method("CustomLoader", &OldGameItem::CustomLoader)
        .Method("ExecutLua", &OldGameItem::ExecutLua);

    BindHost(api.Class<ModuleLoadRes>())
        .Field("s_luaEnv", &ModuleLoadRes::s_luaEnv)
        .Method("InitData", &ModuleLoadRes::InitData)
        .Method("LoadRes", &ModuleLoadRes::LoadRes)
        .Method("LoadLuaByFileStream", &ModuleLoadRes::LoadLuaByFileStream);

    api.Class<LuaEnvManager>()
        .Method("ApplicationEvn", &LuaEnvManager::ApplicationEvn)
        .Method("Dispose", Select<const std::string&>(&LuaEnvManager::Dispose))
        .Method("Dispose", Select<>(&LuaEnvManager::Dispose));
}

void BindLoader(script::Api& api) {
    using Loader = ResLoadMgr;
    api.Class<Loader::FileMsg>("ResLoadMgr.FileMsg")
        .Field("sName", &Loader::FileMsg::sName)
        .Field("sMD5", &Loader::FileMsg::sMD5)
        .Field("fSize", &Loader::FileMsg::fSize);

    api.Class<Loader>()
        .StaticProperty("instance", [] { return &Loader::instance(); })
        .StaticField("s_luaUIFileNameDty", &Loader::s_luaUIFileNameDty)
        .Property("m_iResCount", &Loader::m_iResCount)
        .Property("m_iResLoadedCount", &Loader::m_iResLoadedCount)
        .Property("m_fTotalLoadTime", &Loader::m_fTotalLoadTime)
        .Method("CheckDataPath", &Loader::CheckDataPath)
        .Method("SetMaxCache", &Loader::SetMaxCache)
        .Method("CheckFileList", &Loader::CheckFileList)
        .Method("CheckNeedLoadFile", &Loader::CheckNeedLoadFile)
        .Method("ParseVersionFile", &Loader::ParseVersionFile, script::Defaults(""))
        .Method("StartLoadAssets", &Loader::StartLoadAssets)
        .Method("LoadGameAssets", &Loader::LoadGameAssets)
        .Method("LoadAssets", &Loader::LoadAssets)
        .Method("SaveGameObject", Select<const Loader::Template&>(&Loader::SaveGameObject))
        .Method("SaveGameObject", Select<const std::vector<Loader::Template>&>(&Loader::SaveGameObject))
        .Method("GetLuaFile", &Loader::GetLuaFile)
        .Method("LoadLua", &Loader::LoadLua)
        .Method("LoadLuaByAssetBundle", &Loader::LoadLuaByAssetBundle)
        .Method("LoadLuaByFileStream", &Loader::LoadLuaByFileStream)
        .Method("LoadGameObj", &Loader::LoadGameObj)
        .Method("LoadGameObjByWWW", &Loader::LoadGameObjByWWW)
        .Method("GetPrefab", &Loader::GetPrefab)
        .Method("GetPrefabUIFromResources", &Loader::GetPrefabUIFromResources)
        .Method("GetPrefabFromResources", &Loader::GetPrefabFromResources)
        .Method("GetLuaUIFileName", &Loader::GetLuaUIFileName);

    api.Enum<ResType>("ResType", {{"low", ResType::low}, {"mid", ResType::mid}, {"high", ResType::high}});
    api.Class<ResUtil>("ResUtil")
        .StaticProperty("Instance", [] { return &ResUtil::Instance(); })
        .Field("resType", &ResUtil::resType)
        .Field("fileModeTypes", &ResUtil::fileModeTypes)
        .Method("Init", &ResUtil::Init);
}

void Bind(script::Api& api) {
    BindHosts(api);
    BindLoader(api);
}

const script::Binding binding(Bind);

}  // namespace
