#include "script/modules/built_in_modules.h"

#include "script/marshal.h"

extern "C" int luaopen_socket_core(lua_State* state);

namespace script {
namespace {

int OpenSocketModule(lua_State* state) {
    luaL_requiref(state, "socket.core", luaopen_socket_core, 0);
    return 1;
}

int OpenHallModule(lua_State* state) {
    lua_newtable(state);
    return 1;
}

}  // namespace

void PreloadBuiltInModules(lua_State* state) {
    const luaL_Reg modules[] = {
        {"socket.core", OpenSocketModule},    {"socket", OpenSocketModule}, {"rapidjson", Boundary<OpenJsonModule>},
        {"pb", Boundary<OpenProtobufModule>}, {"qxhall", OpenHallModule},   {}};
    luaL_getsubtable(state, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
    luaL_setfuncs(state, modules, 0);
    lua_pop(state, 1);
}

}  // namespace script
