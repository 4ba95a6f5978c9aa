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
    if (const auto disposed = luaEnvDic.extract(evnName)) disposed.mapped()->Retire();
}

void LuaEnvManager::Dispose() {
    OVERRIDABLE(Dispose);
    for (const auto& [name, environment] : std::exchange(luaEnvDic, {})) environment->Retire();
}
