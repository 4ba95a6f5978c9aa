/*
 * Works on Lua values that C++ holds through a registry key. Results leave as a `Value`, a count
 * or a flag, since stack slots mean nothing outside the environment's `Protect`. `PushOnto` checks
 * every value it fetches, so the rest can rely on having the handle's own object on top.
 */
#include "script/handles.h"

#include "runtime/loop/loop.h"
#include "script/marshal.h"

namespace script {

using runtime::Value;
using runtime::Values;

namespace {

/// Gives what `use` makes of the handle's object, which it finds on top of the stack.
template <class Use>
auto With(const LuaReference& handle, const Use& use) {
    decltype(use(nullptr)) result{};
    handle.environment().Protect([&](lua_State* state) {
        handle.PushOnto(state);
        result = use(state);
    });
    return result;
}

size_t CountEntries(lua_State* state) {
    size_t count = 0;
    for (lua_pushnil(state); lua_next(state, -2); lua_pop(state, 1)) ++count;
    return count;
}

}  // namespace

LuaReference::~LuaReference() {
    if (environment_) environment_->Release(anchor_);
}

void LuaReference::PushOnto(lua_State* state) const {
    lua_rawgeti(state, LUA_REGISTRYINDEX, anchor_.key);
    // A script with the `debug` library can overwrite the slot, and raw table calls on another
    // type would be undefined.
    if (lua_topointer(state, -1) == anchor_.address) return;
    lua_pop(state, 1);
    ThrowDamaged("the registry's hold on a Lua value");
}

Values LuaFunction::Call(std::span<const Value> arguments) {
    if (!runtime::Loop::IsMainThread()) {
        // The span may point at memory that is gone by the next frame, so the arguments are
        // copied, and the shared `self` keeps the function alive until then.
        runtime::Loop::Post(
            [self = runtime::Share(*this), copy = Values(arguments.begin(), arguments.end())] { self->Call(copy); });
        return {};
    }
    return With(*this, [&](lua_State* state) { return CallTop(state, arguments); });
}

bool LuaTable::IsSequence() const {
    return With(*this, [](lua_State* state) {
        const size_t length = lua_rawlen(state, -1);
        size_t count = 0;
        for (lua_pushnil(state); lua_next(state, -2); lua_pop(state, 1), ++count) {
            // Any key that is not an integer becomes 0 and fails the range check below.
            const lua_Integer key = lua_isinteger(state, -2) ? lua_tointeger(state, -2) : 0;
            if (key < 1 || static_cast<size_t>(key) > length) return false;
        }
        // A few holes are nils in an array; a table that is mostly holes is a map with number keys.
        if (count > 0) return length <= 2 * count;
        return luaL_getmetafield(state, -1, arrayMark) != LUA_TNIL;
    });
}

size_t LuaTable::Count() const {
    const bool isSequence = IsSequence();
    // A sequence counts its holes: keys 1, 2 and 4 with length 4 give 4, not 3.
    return With(*this,
                [&](lua_State* state) -> size_t { return isSequence ? lua_rawlen(state, -1) : CountEntries(state); });
}

Value LuaTable::Get(const Value& key) const {
    return With(*this, [&](lua_State* state) {
        Push(state, key);
        lua_rawget(state, -2);
        return Read(state, -1);
    });
}

void LuaTable::Set(const Value& key, const Value& value) {
    environment().Protect([&](lua_State* state) {
        PushOnto(state);
        Push(state, key);
        Push(state, value);
        // Takes key and value off the stack; a nil value removes the entry.
        lua_rawset(state, -3);
    });
}

std::vector<LuaTable::Entry> LuaTable::Entries() const {
    if (IsSequence()) return Collection::Entries();
    return With(*this, [](lua_State* state) {
        std::vector<Entry> entries;
        for (lua_pushnil(state); lua_next(state, -2); lua_pop(state, 1))
            entries.emplace_back(Read(state, -2), Read(state, -1));
        return entries;
    });
}

Value LuaTable::Lookup(const std::string& name) const {
    return With(*this, [&](lua_State* state) {
        // Unlike `Get`, this follows `__index`, so it may run script code.
        lua_getfield(state, -1, name.c_str());
        return Read(state, -1);
    });
}

}  // namespace script
