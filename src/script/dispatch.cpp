/*
 * Carries a call from Lua to the C++ function behind a member. A closure holds the member's
 * address; Dispatch turns it into an overload, fills in defaults, invokes it and returns the
 * number of results. C++ exceptions end here as Lua errors that name the member and, where one is
 * to blame, the argument.
 */
#include "script/dispatch.h"

#include <algorithm>

#include "runtime/base/strings.h"
#include "script/marshal.h"

namespace script {
namespace {

using runtime::Values;

size_t FixedCount(const Overload& overload) { return overload.parameters.size() - overload.takesRest; }

// With three parameters, the last an object array, and one default, two are fixed and one is
// required.
size_t RequiredCount(const Overload& overload) { return FixedCount(overload) - overload.defaults.size(); }

bool TakesCount(const Overload& overload, size_t count) {
    return count >= RequiredCount(overload) && (overload.takesRest || count <= FixedCount(overload));
}

bool TakesAsTheyStand(const Overload& overload, const Values& arguments) {
    // Arguments past the fixed ones belong to the object array, and missing ones come from the
    // defaults, so neither are checked here.
    for (size_t position = 0; position < std::min(arguments.size(), FixedCount(overload)); ++position) {
        if (!overload.parameters[position]->Accepts(arguments[position])) return false;
    }
    return true;
}

/// Failing an exact match, the first that takes the count gets to convert the arguments or say what is wrong.
const Overload& Choose(lua_State* state, const Member& member) {
    const Values arguments = ReadFrom(state, 1);
    const Overload* byCount = nullptr;
    for (const Overload& overload : member.overloads) {
        if (!TakesCount(overload, arguments.size())) continue;
        if (TakesAsTheyStand(overload, arguments)) return overload;
        if (!byCount) byCount = &overload;
    }
    if (byCount) return *byCount;
    std::vector<std::string> kinds;
    for (const runtime::Value& argument : arguments) kinds.push_back(argument.KindName());
    throw std::invalid_argument("no overload takes (" + runtime::Join(kinds, ", ") + ")");
}

/// A missing argument is blamed as a wrong one is.
void PushDefaults(lua_State* state, const Overload& overload, size_t given, Call& call) {
    if (given < RequiredCount(overload)) {
        call.reading = static_cast<int>(given);
        if (given == 0 && call.selfClass)
            runtime::detail::ThrowMismatch(call.selfClass->name, "no value; call it with ':'");
        runtime::detail::ThrowMismatch(overload.parameters[given]->Name(), "no value");
    }
    // Skips the defaults that the script has already supplied: with three fixed parameters, two
    // defaults and two arguments given, one is required, so only the second default is pushed.
    PushAll(state, std::span(overload.defaults).subspan(given - RequiredCount(overload)));
}

int Raise(lua_State* state, const Member& member, const std::exception& error, int argument) {
    const char* name = member.fullName.c_str();
    const std::string text = ScriptTextOf(error);
    if (argument < 0) return luaL_error(state, "%s: %s", name, text.c_str());
    if (argument == 0) return luaL_error(state, "%s: bad object (%s)", name, text.c_str());
    return luaL_error(state, "%s: bad argument #%d (%s)", name, argument, text.c_str());
}

int CallMember(lua_State* state) {
    const Member* member = MemberAt(state, lua_upvalueindex(1));
    if (!member) return luaL_error(state, "this function has been damaged by a script");
    return Dispatch(state, *member);
}

}  // namespace

// The member must have at least one overload, so a plain property cannot be passed here. A lone
// overload is taken without reading the arguments or checking for too many; without an object
// array, extra ones are simply not read.
int Dispatch(lua_State* state, const Member& member) {
    const runtime::ScopedValue calling(callingState, state);
    const Overload* overload = member.overloads.data();
    Call call(state);
    try {
        if (member.overloads.size() > 1) overload = &Choose(state, member);
        // Set before the defaults and the call, as both use it to word an error about the object.
        if (overload->takesSelf) call.selfClass = member.info;
        if (const size_t given = lua_gettop(state); given < FixedCount(*overload))
            PushDefaults(state, *overload, given, call);
        overload->invoke(*overload, call);
        return call.results;
    } catch (const std::exception& error) {
        // For a method, position 0 is the object and position 1 is argument #1; for a static
        // function, position 0 is already argument #1. The position is back at -1 once the
        // function runs, so its own exceptions blame no argument.
        return Raise(state, member, error, call.reading < 0 ? -1 : call.reading + !overload->takesSelf);
    }
}

void PushFunction(lua_State* state, const Member& member) {
    PushMember(state, member);
    lua_pushcclosure(state, CallMember, 1);
}

// Anything but userdata yields null here, which matches no entry and so gives a null member.
const Member* MemberAt(lua_State* state, int index) { return Api::Get().MemberAt(lua_touserdata(state, index)); }

void PushMember(lua_State* state, const Member& member) {
    lua_pushlightuserdata(state, const_cast<void*>(Api::Get().AddressOf(member)));
}

}  // namespace script
