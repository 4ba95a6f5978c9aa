#pragma once

struct lua_State;

namespace script {

/// Lets `require` find "socket.core" (also as "socket"), "rapidjson", "pb" and "qxhall".
void PreloadBuiltInModules(lua_State* state);

/// Opens "socket.core" and pushes it. Its methods check their object, and `select` checks each descriptor that it
/// is given, so that no script can have them take a value for what it is not.
void PushSocketModule(lua_State* state);
/// `encode(value [, {pretty = true}])`, `decode(text)` and `null`. `decode` gives nil and a message for bad text.
int OpenJsonModule(lua_State* state);
/// `load(descriptorSet)`, `encode(typeName, table)` and `decode(typeName, bytes)`.
int OpenProtobufModule(lua_State* state);

}  // namespace script
