/*
 * Turns JSON text into Lua values and back, by way of `runtime::Value`. The metatable that
 * `OpenJsonModule` makes is an upvalue of its functions, and `Decode` sets it on each array. A
 * null becomes a null light userdata, which `Read` turns back into an empty value.
 */
#include "runtime/base/json.h"
#include "script/marshal.h"
#include "script/modules/built_in_modules.h"

namespace script {
namespace {

using runtime::Value;

/// Unlike `Push`, it keeps nulls, and marks arrays so that an empty one is written back as one.
void PushDecoded(lua_State* state, const Value& value) {
    if (value.IsNull()) return lua_pushlightuserdata(state, nullptr);
    const auto* table = value.As<runtime::Table>();
    if (!table) return Push(state, value);

    luaL_checkstack(state, 3, nullptr);
    lua_newtable(state);
    for (const auto& [key, item] : table->Entries()) {
        Push(state, key);
        // For `{"a":null}` this pushes a light userdata; a plain nil would make `lua_rawset` drop
        // the key.
        PushDecoded(state, item);
        lua_rawset(state, -3);
    }
    if (!table->IsSequence()) return;
    if (!lua_istable(state, lua_upvalueindex(1))) ThrowDamaged("rapidjson.decode");
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_setmetatable(state, -2);
}

int Decode(lua_State* state) {
    size_t size = 0;
    const char* text = luaL_checklstring(state, 1, &size);
    try {
        PushDecoded(state, runtime::ParseJson({text, size}));
        return 1;
    } catch (const runtime::JsonError& error) {
        // Only bad JSON becomes nil and a message; other C++ errors reach `Boundary` and are
        // raised.
        return PushAll(state, runtime::Values{nullptr, error.what()});
    }
}

int Encode(lua_State* state) {
    luaL_checkany(state, 1);
    // `lua_getfield` gives the field's type, which is 0 for nil, so an absent `pretty` means
    // compact.
    const bool pretty = lua_istable(state, 2) && lua_getfield(state, 2, "pretty") && lua_toboolean(state, -1);
    Push(state, runtime::ToJson(Read(state, 1), pretty ? runtime::JsonStyle::Indented : runtime::JsonStyle::Compact));
    return 1;
}

}  // namespace

int OpenJsonModule(lua_State* state) {
    const luaL_Reg functions[] = {{"decode", Boundary<Decode>}, {"encode", Boundary<Encode>}, {}};
    lua_newtable(state);
    Push(state, runtime::Table::Map({{arrayMark, true}}));
    luaL_setfuncs(state, functions, 1);
    lua_pushlightuserdata(state, nullptr);
    lua_setfield(state, -2, "null");
    return 1;
}

}  // namespace script
