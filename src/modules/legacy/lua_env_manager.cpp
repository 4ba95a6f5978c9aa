#include "modules/legacy/lua_env_manager.h"

#include "script/override.h"

const runtime::Description LuaEnvManager::description = runtime::Describe<LuaEnvManager, Component>("LuaEnvManager");

LuaEnvManager::LuaEnvManager() { OVERRIDABLE_NEW(LuaEnvManager); }

std::shared_ptr<script::Environment> LuaEnvManager::ApplicationEvn(const std::string& evnName) {
    OVERRIDABLE(ApplicationEvn, evnName);
    if (!luaEnvDic.contains(evnName)) luaEnvDic.emplace(evnName, script::Environment::Create());
    return luaEnvDic[evnName];
}

void LuaEnvManager::Dispose(const std::string& evnName) {
    OVERRIDABLE(Dispose, evnName);
    luaEnvDic.erase(evnName);
}

void LuaEnvManager::Dispose() {
    OVERRIDABLE(Dispose);
    luaEnvDic.clear();
}
