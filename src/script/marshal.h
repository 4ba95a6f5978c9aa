#pragma once

#include <lua.hpp>

#include "runtime/base/scoped.h"
#include "runtime/base/value.h"
#include "script/error_text.h"

// Values between C++ and a Lua stack. Internal to the bridge; everything here may raise a Lua error.

namespace script {

/// The metafield that makes an empty table count as a sequence.
constexpr const char* arrayMark = "__array";

/// The state whose script has called into C++ on this thread, if any.
inline thread_local lua_State* callingState = nullptr;

/// Wraps every function that Lua calls: it turns a C++ error into a Lua one.
template <lua_CFunction function>
int Boundary(lua_State* state) {
    const runtime::ScopedValue calling(callingState, state);
    try {
        return function(state);
    } catch (const std::exception& error) {
        return luaL_error(state, "%s", ScriptTextOf(error).c_str());
    }
}

void OpenMarshal(lua_State* state);

runtime::Value Read(lua_State* state, int index);
/// The values from `first` to the top.
runtime::Values ReadFrom(lua_State* state, int first);
/// The value inside one of our userdata, or null for anything else.
const runtime::Value* HeldAt(lua_State* state, int index);

void Push(lua_State* state, const runtime::Value& value);
/// Gives the count, as a Lua function returns it.
int PushAll(lua_State* state, std::span<const runtime::Value> values);
/// Calls the function on top of the stack.
runtime::Values CallTop(lua_State* state, std::span<const runtime::Value> arguments);

/// Makes the table on top of the stack one that can hold our userdata.
void AddFinaliser(lua_State* state);
/// Whether the value at the index is such a table: without the finaliser, a userdata would keep its object for ever.
bool HasFinaliser(lua_State* state, int index);

// A script reaches the registry through the `debug` library, and with it everything the bridge keeps in Lua: its
// tables, the metatables and the upvalues of its functions. Whatever the bridge reads back from there is checked
// before it is used, and anything but what it put there is an error.

/// Lets go of every object that the state still holds, before it closes: a script may have taken the finaliser
/// from their metatables. Nothing can run in the state by then.
void ReleaseObjects(lua_State* state);
/// Pushes the table that the bridge keeps in the registry under the key.
void PushKept(lua_State* state, const void* key, const char* what);
[[noreturn]] void ThrowDamaged(const std::string& what);

}  // namespace script
