#include "script/standard_libraries.h"

#include <cstdlib>

#include "runtime/loop/application.h"
#include "script/guard.h"
#include "script/interruption.h"

namespace script {
namespace {

// Loading. The mode is always text, and the functions that load are native, so that no script finds the ones that
// load bytecode among their upvalues.

void LoadTextAt(lua_State* state, int mode) {
    if (lua_gettop(state) < mode) lua_settop(state, mode);
    lua_pushliteral(state, "t");
    lua_replace(state, mode);
}

void LoadText(lua_State* state) { LoadTextAt(state, 3); }
void LoadFileText(lua_State* state) { LoadTextAt(state, 2); }

int DoFileContinued(lua_State* state, int, lua_KContext) { return lua_gettop(state) - 1; }

int DoFile(lua_State* state) {
    const char* name = luaL_optstring(state, 1, nullptr);
    lua_settop(state, 1);
    if (luaL_loadfilex(state, name, "t") != LUA_OK) return lua_error(state);
    lua_callk(state, 0, LUA_MULTRET, 0, DoFileContinued);
    return DoFileContinued(state, 0, 0);
}

void GuardField(lua_State* state, const char* name, lua_CFunction guard) {
    lua_getfield(state, -1, name);
    Guard(state, guard);
    lua_setfield(state, -2, name);
}

void LoadTextOnly(lua_State* state) {
    lua_pushglobaltable(state);
    GuardField(state, "load", Guarded<LoadText>);
    GuardField(state, "loadfile", Guarded<LoadFileText>);
    lua_pushcfunction(state, DoFile);
    lua_setfield(state, -2, "dofile");
    lua_pop(state, 1);

    // `require` keeps only the preloaded modules, to which the shell adds its loaders of scripts.
    lua_getglobal(state, "package");
    lua_pushnil(state);
    lua_setfield(state, -2, "loadlib");
    lua_createtable(state, 1, 0);
    lua_getfield(state, -2, "searchers");
    lua_rawgeti(state, -1, 1);
    lua_rawseti(state, -3, 1);
    lua_pop(state, 1);
    lua_setfield(state, -2, "searchers");
    lua_pop(state, 1);

    // The registry's table of the native libraries that are loaded now holds only what a script puts there, which
    // its finaliser would unload.
    lua_getfield(state, LUA_REGISTRYINDEX, "_CLIBS");
    lua_pushnil(state);
    lua_setmetatable(state, -2);
    lua_pop(state, 1);
}

// The debug library.

int ReadRegistry(lua_State* state) {
    lua_settop(state, 2);
    lua_rawget(state, LUA_REGISTRYINDEX);
    return 1;
}

int RefuseChange(lua_State* state) { return luaL_error(state, "the registry cannot be changed by a script"); }

int NextInRegistry(lua_State* state) {
    lua_settop(state, 2);
    if (lua_next(state, LUA_REGISTRYINDEX)) return 2;
    lua_pushnil(state);
    return 1;
}

int WalkRegistry(lua_State* state) {
    lua_pushcfunction(state, NextInRegistry);
    lua_pushvalue(state, 1);
    lua_pushnil(state);
    return 3;
}

int MeasureRegistry(lua_State* state) {
    lua_pushinteger(state, static_cast<lua_Integer>(lua_rawlen(state, LUA_REGISTRYINDEX)));
    return 1;
}

/// Its address is the registry's key of the table through which a script reads the registry, and any write to
/// which is an error. Not even its metatable holds the registry itself.
constexpr char registryViewKey = 0;

void KeepRegistryView(lua_State* state) {
    lua_newtable(state);
    const luaL_Reg access[] = {{"__index", ReadRegistry},
                               {"__newindex", RefuseChange},
                               {"__pairs", WalkRegistry},
                               {"__len", MeasureRegistry},
                               {}};
    luaL_newlib(state, access);
    lua_setmetatable(state, -2);
    lua_rawsetp(state, LUA_REGISTRYINDEX, &registryViewKey);
}

int GiveRegistryView(lua_State* state) {
    lua_rawgetp(state, LUA_REGISTRYINDEX, &registryViewKey);
    return 1;
}

void AdmitMetatable(lua_State* state) {
    if (lua_isuserdata(state, 1)) luaL_argerror(state, 1, "a userdata's metatable cannot be changed by a script");
}

void AdmitUpvalue(lua_State* state) {
    if (lua_iscfunction(state, 1))
        luaL_argerror(state, 1, "a native function's upvalues cannot be changed by a script");
}

/// A native function holds what it has checked, and what it points into, in its locals.
void AdmitLocal(lua_State* state) {
    const int thread = lua_isthread(state, 1) ? 1 : 0;
    lua_State* frames = thread ? lua_tothread(state, 1) : state;
    lua_Debug frame;
    // A level out of range is the standard function's own error.
    if (!lua_getstack(frames, static_cast<int>(luaL_checkinteger(state, thread + 1)), &frame)) return;
    lua_getinfo(frames, "S", &frame);
    if (*frame.what == 'C')
        luaL_argerror(state, thread + 1, "a native function's locals cannot be changed by a script");
}

int RefuseUserValue(lua_State* state) {
    return luaL_argerror(state, 1, "a userdata's user values cannot be changed by a script");
}

void RestrictDebug(lua_State* state) {
    KeepRegistryView(state);
    lua_getglobal(state, "debug");
    lua_pushcfunction(state, GiveRegistryView);
    lua_setfield(state, -2, "getregistry");
    GuardField(state, "setmetatable", Guarded<AdmitMetatable>);
    GuardField(state, "setupvalue", Guarded<AdmitUpvalue>);
    GuardField(state, "setlocal", Guarded<AdmitLocal>);
    // No library uses the user values of its userdata, so no script needs to change them. `upvaluejoin` already
    // refuses native functions.
    lua_pushcfunction(state, RefuseUserValue);
    lua_setfield(state, -2, "setuservalue");
    lua_pop(state, 1);
}

// Coroutines. Each runs on a Lua state of its own, which an interruption has to reach while it runs.

/// As the coroutine library tells a coroutine that can be resumed from one that cannot.
bool IsSuspended(lua_State* state, lua_State* coroutine) {
    if (coroutine == state) return false;
    if (lua_status(coroutine) == LUA_YIELD) return true;
    lua_Debug frame;
    return lua_status(coroutine) == LUA_OK && !lua_getstack(coroutine, 0, &frame) && lua_gettop(coroutine) > 0;
}

/// `coroutine.resume`, which is kept as the first upvalue.
int Resume(lua_State* state) {
    lua_State* coroutine = lua_tothread(state, 1);
    if (!coroutine || !IsSuspended(state, coroutine)) return Kept(state, 1)(state);
    const Interruptible running(coroutine);
    return Kept(state, 1)(state);
}

/// A function that `coroutine.wrap` gave. Its first upvalue is the coroutine, as the library's own has it, and
/// the second keeps the library's function, which runs in this frame.
int ResumeWrapped(lua_State* state) {
    lua_State* coroutine = lua_tothread(state, lua_upvalueindex(1));
    if (!coroutine || !IsSuspended(state, coroutine)) return Kept(state, 2)(state);
    const Interruptible running(coroutine);
    return Kept(state, 2)(state);
}

/// `coroutine.wrap`, which is kept as the first upvalue.
int Wrap(lua_State* state) {
    Kept(state, 1)(state);
    const lua_CFunction wrapped = lua_tocfunction(state, -1);
    if (!wrapped || !lua_getupvalue(state, -1, 1)) return 1;
    Keep(state, wrapped);
    lua_pushcclosure(state, ResumeWrapped, 2);
    return 1;
}

void ReachCoroutines(lua_State* state) {
    lua_getglobal(state, "coroutine");
    GuardField(state, "resume", Resume);
    GuardField(state, "wrap", Wrap);
    lua_pop(state, 1);
}

// Ending the program. Lua's own `os.exit` ends the process from inside the script, under every native frame that
// led to it; this one ends the program as its own quit does, with the status given.

constexpr const char* exitText = "the program is quitting: os.exit was called";

int Exit(lua_State* state) {
    const int status = lua_isboolean(state, 1) ? (lua_toboolean(state, 1) ? EXIT_SUCCESS : EXIT_FAILURE)
                                               : static_cast<int>(luaL_optinteger(state, 1, EXIT_SUCCESS));
    runtime::Application::QuitWithStatus(status);
    Interruption::Raise(exitText);
    return luaL_error(state, "%s", exitText);
}

void EndInOrder(lua_State* state) {
    lua_getglobal(state, "os");
    lua_pushcfunction(state, Exit);
    lua_setfield(state, -2, "exit");
    lua_pop(state, 1);
}

}  // namespace

void OpenStandardLibraries(lua_State* state) {
    luaL_openlibs(state);
    LoadTextOnly(state);
    RestrictDebug(state);
    ReachCoroutines(state);
    EndInOrder(state);
}

}  // namespace script
