/*
 * Reads arguments from the Lua stack and pushes results onto it. Positions count from 0 and stack
 * indices from 1, hence the added 1 throughout. Reads that may fail go through At or Rest, which
 * note the position first so that an error can name the argument.
 */
#include "script/call.h"

#include "script/marshal.h"

namespace script {

using runtime::Value;
using runtime::Values;

Value Call::At(int position) {
    reading = position;
    return Read(state_, position + 1);
}

Values Call::Rest(int position) {
    reading = position;
    Values rest = ReadFrom(state_, position + 1);
    // A single table {1, 2} becomes two items, but two tables stay two items.
    const bool isArray = rest.size() == 1 && runtime::Convert<Values>::type.Accepts(rest.front());
    return isArray ? runtime::FromValue<Values>(rest.front()) : rest;
}

int64_t Call::IntegerAt(int position, int64_t lowest, int64_t highest) {
    // Integers in range take this short way; floats, strings and numbers out of range go on to the
    // general conversion.
    if (lua_isinteger(state_, position + 1)) {
        const int64_t number = lua_tointeger(state_, position + 1);
        if (number >= lowest && number <= highest) return number;
    }
    return runtime::detail::ReadInteger(At(position), lowest, highest);
}

double Call::NumberAt(int position) {
    if (lua_type(state_, position + 1) == LUA_TNUMBER) return lua_tonumber(state_, position + 1);
    return runtime::detail::ReadNumber(At(position));
}

runtime::Object* Call::ObjectAt(int position, const runtime::ValueType& type) {
    const Value* held = HeldAt(state_, position + 1);
    runtime::Object* object = held ? held->object() : nullptr;
    if (object && type.holds(*object)) return object;
    const Value found = At(position);
    if (position == 0 && selfClass) runtime::detail::ThrowMismatch(selfClass->name, found.KindName());
    runtime::detail::ThrowMismatch(type, found);
}

void Call::Return(const Value& value) {
    Push(state_, value);
    ++results;
}

void Call::ReturnInteger(int64_t number) {
    lua_pushinteger(state_, number);
    ++results;
}

void Call::ReturnNumber(double number) {
    lua_pushnumber(state_, number);
    ++results;
}

// The object is taken by value so that the coroutine's frame owns a share of it until the frame is
// destroyed.
runtime::Routine detail::KeepingAlive([[maybe_unused]] std::shared_ptr<runtime::Object> object,
                                      runtime::Routine routine) {
    co_await routine;
}

}  // namespace script
