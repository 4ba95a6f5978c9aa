#pragma once

struct lua_State;

namespace script {

/// Opens Lua's standard libraries as scripts get them. Chunks load as text only, never as bytecode, which Lua does
/// not check, and no native module loads at all. The debug library can look at everything, but cannot change what
/// native code relies on: the registry, the metatable of a userdata, the upvalues and locals of a native function
/// and the user values of a userdata. A script that tries gets a Lua error.
void OpenStandardLibraries(lua_State* state);

}  // namespace script
