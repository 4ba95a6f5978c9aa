#include <poll.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/base/scoped.h"
#include "script/guard.h"
#include "script/interruption.h"
#include "script/marshal.h"
#include "script/modules/built_in_modules.h"

extern "C" int luaopen_socket_core(lua_State* state);

namespace script {
namespace {

// The library tells its objects by a mark in their metatable, such as "tcp{any}", which a script can put into any
// metatable that it reads. So each of its methods first checks that the object's metatable is one of those of the
// method's family, which only the library itself sets.

/// The upvalues are the method, the name of its family as the library's errors give it, the family's `getfd`, and
/// the family's metatables. Anything but a userdata with a metatable the method refuses itself; so true only for a
/// socket of the family.
bool AdmitSocket(lua_State* state) {
    if (!lua_isuserdata(state, 1) || !lua_getmetatable(state, 1)) return false;
    for (int upvalue = 4; !lua_isnone(state, lua_upvalueindex(upvalue)); ++upvalue) {
        if (!lua_rawequal(state, -1, lua_upvalueindex(upvalue))) continue;
        lua_pop(state, 1);
        return true;
    }
    luaL_typeerror(state, 1, lua_tostring(state, lua_upvalueindex(2)));
    return false;
}

/// A method of the library. It may wait on its socket, for as long as the socket's timeout or for ever, and through
/// signals, until an interruption ends the wait.
int Watched(lua_State* state) {
    if (!AdmitSocket(state)) return Kept(state)(state);
    const int top = lua_gettop(state);
    Kept(state, 3)(state);
    const int socket = lua_isnumber(state, -1) ? static_cast<int>(lua_tonumber(state, -1)) : -1;
    lua_settop(state, top);
    const SocketWait waiting(socket);
    Interruption::Check(state);
    return Kept(state)(state);
}

/// The library's classes by family ("tcp", "udp"). Each metatable is in the registry under the class's name, such
/// as "tcp{master}", and holds the name as `__index.class`.
std::map<std::string, std::vector<std::string>> Families(lua_State* state) {
    std::map<std::string, std::vector<std::string>> families;
    for (lua_pushnil(state); lua_next(state, LUA_REGISTRYINDEX); lua_pop(state, 1)) {
        if (lua_type(state, -2) != LUA_TSTRING || !lua_istable(state, -1)) continue;
        const std::string name = lua_tostring(state, -2);
        bool isClass = false;
        lua_pushliteral(state, "__index");
        if (lua_rawget(state, -2) == LUA_TTABLE) {
            lua_pushliteral(state, "class");
            isClass = lua_rawget(state, -2) == LUA_TSTRING && lua_tostring(state, -1) == name;
            lua_pop(state, 1);
        }
        lua_pop(state, 1);
        const size_t brace = name.find('{');
        if (isClass && brace != std::string::npos) families[name.substr(0, brace)].push_back(name);
    }
    return families;
}

/// Guards every native function in the table on top of the stack.
void GuardMethods(lua_State* state, const std::string& family, const std::vector<std::string>& classes,
                  lua_CFunction descriptorOf) {
    const int table = lua_gettop(state);
    for (lua_pushnil(state); lua_next(state, table); lua_pop(state, 1)) {
        if (!lua_iscfunction(state, -1)) continue;
        luaL_checkstack(state, static_cast<int>(classes.size()) + 4, nullptr);
        lua_pushstring(state, (family + "{any}").c_str());
        Keep(state, descriptorOf);
        for (const std::string& name : classes) lua_getfield(state, LUA_REGISTRYINDEX, name.c_str());
        Guard(state, Watched, static_cast<int>(classes.size()) + 2);
        lua_pushvalue(state, -2);
        lua_pushvalue(state, -2);
        lua_rawset(state, table);
    }
}

/// The library's own `getfd` of the class, before it is guarded.
lua_CFunction DescriptorFunction(lua_State* state, const std::string& name) {
    lua_getfield(state, LUA_REGISTRYINDEX, name.c_str());
    lua_getfield(state, -1, "__index");
    lua_getfield(state, -1, "getfd");
    const lua_CFunction function = lua_tocfunction(state, -1);
    lua_pop(state, 3);
    if (!function) throw std::logic_error("the socket class " + name + " has no getfd");
    return function;
}

void GuardClasses(lua_State* state) {
    for (const auto& [family, classes] : Families(state)) {
        const lua_CFunction descriptorOf = DescriptorFunction(state, classes.front());
        for (const std::string& name : classes) {
            lua_getfield(state, LUA_REGISTRYINDEX, name.c_str());
            GuardMethods(state, family, classes, descriptorOf);
            lua_getfield(state, -1, "__index");
            GuardMethods(state, family, classes, descriptorOf);
            lua_pop(state, 2);
        }
    }
}

// `select` asks each entry of its lists for its descriptor, with `getfd`. The library's own asks twice and takes
// whatever number comes back, which a script's `getfd` gives, as an index into a descriptor set. This one asks
// once, takes only a number that can be a descriptor, and waits with `poll`, which has no such set.

std::optional<int> DescriptorOf(lua_State* state, int entry) {
    lua_getfield(state, entry, "getfd");
    if (lua_isnil(state, -1)) {
        lua_pop(state, 1);
        return std::nullopt;
    }
    lua_pushvalue(state, entry);
    lua_call(state, 1, 1);
    int isNumber = 0;
    const lua_Number number = lua_tonumberx(state, -1, &isNumber);
    lua_pop(state, 1);
    return isNumber && number >= 0 && number <= INT_MAX ? std::optional(static_cast<int>(number)) : std::nullopt;
}

/// Whether the entry holds data that it has read already.
bool IsDirty(lua_State* state, int entry) {
    lua_getfield(state, entry, "dirty");
    if (lua_isnil(state, -1)) {
        lua_pop(state, 1);
        return false;
    }
    lua_pushvalue(state, entry);
    lua_call(state, 1, 1);
    const bool dirty = lua_toboolean(state, -1);
    lua_pop(state, 1);
    return dirty;
}

/// Waits for the descriptors, at most the timeout in seconds (for ever when it is negative or not a number),
/// through signals that do not stop the scripts; one that does raises its Lua error.
int Poll(lua_State* state, std::vector<pollfd>& polled, double timeout) {
    using Clock = std::chrono::steady_clock;
    // A timeout of more than a few years is for ever, and would overflow the clock.
    const bool forever = !(timeout >= 0) || timeout > 1e8;
    const Clock::time_point deadline =
        forever ? Clock::time_point::max()
                : Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout));
    polled.push_back({Interruption::descriptor(), POLLIN, 0});
    const runtime::Finally unlisted([&] { polled.pop_back(); });
    for (;;) {
        timespec wait{};
        if (!forever) {
            const auto left = std::max(deadline - Clock::now(), Clock::duration::zero());
            wait.tv_sec = std::chrono::duration_cast<std::chrono::seconds>(left).count();
            wait.tv_nsec = (left % std::chrono::seconds(1)) / std::chrono::nanoseconds(1);
        }
        const int ready = ppoll(polled.data(), polled.size(), forever ? nullptr : &wait, nullptr);
        const int error = errno;
        Interruption::Check(state);
        if (ready >= 0 || error != EINTR) return ready;
    }
}

/// Appends the entry to the list, which also gives its position by the entry.
void Add(lua_State* state, int list, int entry) {
    const auto position = static_cast<lua_Integer>(lua_rawlen(state, list) + 1);
    lua_pushvalue(state, entry);
    lua_rawseti(state, list, position);
    lua_pushvalue(state, entry);
    lua_pushnumber(state, static_cast<lua_Number>(position));
    lua_rawset(state, list);
}

/// `select(receiving, sending [, timeout])`: the lists of entries ready to read and to write, and "timeout" when
/// none is.
int Select(lua_State* state) {
    const double timeout = luaL_optnumber(state, 3, -1);
    lua_settop(state, 2);
    std::vector<pollfd> polled;
    std::vector<int> entries;  // Where each polled entry is on the stack, which no script can change.
    for (const int list : {1, 2}) {
        if (lua_isnil(state, list)) continue;
        luaL_checktype(state, list, LUA_TTABLE);
        for (lua_Integer index = 1;; ++index) {
            luaL_checkstack(state, 4, "too many sockets");
            if (lua_geti(state, list, index) == LUA_TNIL) break;
            const std::optional<int> descriptor = DescriptorOf(state, lua_gettop(state));
            if (!descriptor) {
                lua_pop(state, 1);
                continue;
            }
            polled.push_back({*descriptor, static_cast<short>(list == 1 ? POLLIN : POLLOUT), 0});
            entries.push_back(lua_gettop(state));
        }
        lua_pop(state, 1);
    }
    std::vector<int> dirty;
    std::set<int> dirtyDescriptors;
    for (size_t at = 0; at < polled.size(); ++at) {
        if (polled[at].events != POLLIN || !IsDirty(state, entries[at])) continue;
        dirty.push_back(entries[at]);
        dirtyDescriptors.insert(polled[at].fd);
    }
    if (Poll(state, polled, dirty.empty() ? timeout : 0) < 0) return luaL_error(state, "select failed");

    // By descriptor, as the library gives them; of two entries with one descriptor, the later.
    std::map<int, int> readable;
    std::map<int, int> writable;
    constexpr short readyToRead = POLLIN | POLLRDNORM | POLLRDBAND | POLLHUP | POLLERR;
    constexpr short readyToWrite = POLLOUT | POLLWRNORM | POLLWRBAND | POLLERR;
    for (size_t at = 0; at < polled.size(); ++at) {
        const pollfd& descriptor = polled[at];
        const bool reading = descriptor.events == POLLIN;
        if (descriptor.revents & (reading ? readyToRead : readyToWrite)) {
            (reading ? readable : writable)[descriptor.fd] = entries[at];
        }
    }
    for (const int descriptor : dirtyDescriptors) readable.erase(descriptor);
    lua_newtable(state);
    const int readableList = lua_gettop(state);
    for (const int entry : dirty) Add(state, readableList, entry);
    for (const auto& [descriptor, entry] : readable) Add(state, readableList, entry);
    lua_newtable(state);
    const int writableList = lua_gettop(state);
    for (const auto& [descriptor, entry] : writable) Add(state, writableList, entry);
    if (!dirty.empty() || !readable.empty() || !writable.empty()) return 2;
    lua_pushliteral(state, "timeout");
    return 3;
}

/// `sleep(seconds)`. The library's own spins on a time that is not a number, and sleeps on when a signal stops the
/// scripts. Here no time, less than none or not a number returns at once.
int Sleep(lua_State* state) {
    const double seconds = luaL_checknumber(state, 1);
    if (!(seconds > 0)) return 0;
    std::vector<pollfd> nothing;
    Poll(state, nothing, seconds);
    return 0;
}

}  // namespace

void PushSocketModule(lua_State* state) {
    luaL_checkstack(state, LUA_MINSTACK, nullptr);
    luaopen_socket_core(state);
    GuardClasses(state);
    lua_pushcfunction(state, Boundary<Select>);
    lua_setfield(state, -2, "select");
    lua_pushcfunction(state, Boundary<Sleep>);
    lua_setfield(state, -2, "sleep");
}

}  // namespace script
