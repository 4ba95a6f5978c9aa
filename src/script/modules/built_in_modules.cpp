#include "script/modules/built_in_modules.h"

#include "script/marshal.h"

namespace script {
namespace {

int GiveUpvalue(lua_State* state) {
    lua_pushvalue(state, lua_upvalueindex(1));
    return 1;
}

int OpenHallModule(lua_State* state) {
    lua_newtable(state);
    return 1;
}

}  // namespace

void PreloadBuiltInModules(lua_State* state) {
    const luaL_Reg modules[] = {
        {"rapidjson", Boundary<OpenJsonModule>}, {"pb", Boundary<OpenProtobufModule>}, {"qxhall", OpenHallModule}, {}};
    luaL_getsubtable(state, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
    luaL_setfuncs(state, modules, 0);
    // Opened now, before any script runs, so that no script ever sees its methods before they are guarded.
    PushSocketModule(state);
    for (const char* name : {"socket.core", "socket"}) {
        lua_pushvalue(state, -1);
        lua_pushcclosure(state, GiveUpvalue, 1);
        lua_setfield(state, -3, name);
    }
    lua_pop(state, 2);
}

}  // namespace script
