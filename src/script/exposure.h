#pragma once

#include "runtime/base/class_info.h"

// What the bindings look like from Lua: the global `Shell`, the class tables and the objects' metatables.
// Internal to the bridge. Members are looked up on first use, so a new environment is cheap.

struct lua_State;

namespace script {

void OpenShell(lua_State* state);

void PushMetatable(lua_State* state, const runtime::Object& object);
void PushClassTable(lua_State* state, const runtime::ClassInfo& info);
/// The class whose table is at `index`, if it is one.
const runtime::ClassInfo* ClassAt(lua_State* state, int index);

}  // namespace script
