#pragma once

#include <lua.hpp>

// Native stand-ins for library functions that trust their arguments more than a script can be trusted. Internal to
// the bridge.

namespace script {

/// Pushes a userdata that keeps the native function, for `Kept`.
inline void Keep(lua_State* state, lua_CFunction function) {
    *static_cast<lua_CFunction*>(lua_newuserdatauv(state, sizeof(lua_CFunction), 0)) = function;
}

/// The native function kept in a userdata of its own as that upvalue, which a script can read but can neither call
/// nor change, since no script changes the upvalues of a native function.
inline lua_CFunction Kept(lua_State* state, int upvalue = 1) {
    return *static_cast<lua_CFunction*>(lua_touserdata(state, lua_upvalueindex(upvalue)));
}

/// Runs `admit`, which raises a Lua error for what the function must not see or makes the arguments safe, then the
/// function itself, in the same frame: no hook sees it called, so no script finds it on the stack. The function
/// is kept as the first upvalue.
template <void (*admit)(lua_State*)>
int Guarded(lua_State* state) {
    admit(state);
    return Kept(state)(state);
}

/// Replaces the native function that lies below the `upvalues` values on top of the stack with a closure of
/// `guard` around it, which has those values as its further upvalues, and pops them.
inline void Guard(lua_State* state, lua_CFunction guard, int upvalues = 0) {
    Keep(state, lua_tocfunction(state, -1 - upvalues));
    lua_replace(state, -2 - upvalues);
    lua_pushcclosure(state, guard, 1 + upvalues);
}

}  // namespace script
