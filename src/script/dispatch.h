#pragma once

#include "script/api.h"

namespace script {

/// Calls the overload of a member that takes the arguments on the stack, and gives the count of its results.
/// Any error is raised as a Lua error that names the member.
int Dispatch(lua_State* state, const Member& member);

/// Pushes the member as a Lua function.
void PushFunction(lua_State* state, const Member& member);
/// Pushes what stands for the member in Lua, and gives the member back from what is at the index (null for
/// anything else).
void PushMember(lua_State* state, const Member& member);
const Member* MemberAt(lua_State* state, int index);

}  // namespace script
