/*
 * Builds what scripts see of the bound classes: the global `Shell` with its class tables and
 * enumerations, and the metatables of objects and collections. An access runs from a metatable
 * function to the member found in `Api`, then for a property through `WithOwner`, which checks the
 * receiver before the getter or setter runs. Methods become Lua functions and are cached after
 * first use. Class descriptions pass through Lua as bare pointers, which count only if
 * `ShownClasses` has them. The registry serves to find tables again, and what it gives is checked
 * before use.
 */
#include "script/exposure.h"

#include <unordered_set>

#include "runtime/base/strings.h"
#include "script/dispatch.h"
#include "script/marshal.h"
#include "script/override.h"

namespace script {
namespace {

using runtime::ClassInfo;
using runtime::Collection;
using runtime::Object;
using runtime::Value;

// Their addresses are keys of the registry. A class's metatable is there under the address of its description.
constexpr char classTablesKey = 0;  // From description to class table.
constexpr char collectionMetatableKey = 0;
constexpr char opaqueMetatableKey = 0;

constexpr const char* operators[] = {"__add", "__sub", "__mul", "__div", "__unm", "__eq"};

/// The descriptions that Lua holds as plain pointers, to look up one that comes back. Main thread only.
std::unordered_set<const void*>& ShownClasses() {
    static std::unordered_set<const void*> shown;
    return shown;
}

void* Show(const ClassInfo& info) {
    // Has to happen before Lua gets the pointer, or `ShownClassAt` would reject it on its return.
    // Nothing removes an entry, so a description must stay in place while a state can still hold
    // it.
    ShownClasses().insert(&info);
    return const_cast<ClassInfo*>(&info);
}

const ClassInfo* ShownClassAt(lua_State* state, int index) {
    const void* address = lua_touserdata(state, index);
    // Compares the address without following it. A value that is not userdata gives null, which is
    // not in the set.
    return ShownClasses().contains(address) ? static_cast<const ClassInfo*>(address) : nullptr;
}

const Member* MemberNamedAt(lua_State* state, const ClassInfo* info, int index) {
    // Tests for a true string because `lua_tostring` converts a number in place, which would alter
    // the key on the stack. A key such as `1` names no member.
    return lua_type(state, index) == LUA_TSTRING ? Api::Get().FindMember(info, lua_tostring(state, index)) : nullptr;
}

/// Runs an access to a property of the object or class at index 1, and names the property in any error.
template <class Access>
void WithOwner(lua_State* state, const Member& member, const ClassInfo& info, const Access& access) {
    try {
        // A static property has no object, so the class description itself is passed as the owner.
        const Value owner = member.isStaticProperty ? Value(&info) : Read(state, 1);
        if (owner.IsDangling()) throw std::logic_error("the object has been destroyed");
        // Reached when a script assigns to a class table under the name of a property that its
        // objects have.
        if (!member.isStaticProperty && owner.As<ClassInfo>()) {
            throw std::logic_error("it belongs to an object, not to the class");
        }
        // The class comes from an upvalue and the object from the stack, so the two need not
        // agree. The test also rules out a value with no object, which the call below
        // dereferences.
        if (!member.isStaticProperty && !(owner.object() && member.info->IsInstance(*owner.object()))) {
            runtime::detail::ThrowMismatch(member.info->name, owner.KindName());
        }
        access(*owner.object());
    } catch (const std::exception& error) {
        luaL_error(state, "%s: %s", member.fullName.c_str(), ScriptTextOf(error).c_str());
    }
}

int GetProperty(lua_State* state, const Member& member, const ClassInfo& info) {
    WithOwner(state, member, info, [&](Object& owner) { Push(state, member.property.get(owner)); });
    return 1;
}

int SetProperty(lua_State* state, const ClassInfo& info) {
    const Member* member = MemberNamedAt(state, &info, 2);
    // Stricter than reading, where an unknown name gives nil. The key can be of any type here, so
    // it is converted for the message.
    if (!member) return luaL_error(state, "%s has no field '%s'", info.name.c_str(), luaL_tolstring(state, 2, nullptr));
    if (!member->property.set) return luaL_error(state, "%s cannot be assigned", member->fullName.c_str());
    WithOwner(state, *member, info, [&](Object& owner) { member->property.set(owner, Read(state, 3)); });
    return 0;
}

// Objects. The upvalues are the class and a table of the members used so far, which holds a property as the
// member and anything else as its function.

const ClassInfo& UpvalueClass(lua_State* state) {
    const ClassInfo* info = ShownClassAt(state, lua_upvalueindex(1));
    if (!info || !lua_istable(state, lua_upvalueindex(2))) ThrowDamaged("the object's metatable");
    return *info;
}

int IndexUncached(lua_State* state) {
    const ClassInfo& info = UpvalueClass(state);
    // On entry the top of the stack is what `IndexObject` got from the cache: nil at first use, or
    // a property's member. A known property thus skips the search by name.
    const Member* member = MemberAt(state, -1);
    if (member && member->property.get) return GetProperty(state, *member, info);

    member = MemberNamedAt(state, &info, 2);
    if (!member) return 0;
    // A property is cached as its member and not its value, since the value must be read afresh on
    // each access. The cached method is the finished function, which `IndexObject` returns
    // directly next time.
    member->property.get ? PushMember(state, *member) : PushFunction(state, *member);
    lua_pushvalue(state, 2);
    lua_pushvalue(state, -2);
    // Takes the key and the copied value off, so a method's function is on top again as the
    // result.
    lua_rawset(state, lua_upvalueindex(2));
    return member->property.get ? GetProperty(state, *member, info) : 1;
}

// The short path for methods: a cached function is returned at once. This is registered without
// `Boundary`, unlike its neighbours, so only the uncached part may throw C++ exceptions.
int IndexObject(lua_State* state) {
    lua_pushvalue(state, 2);
    // Not raw, which would take the cache for a table: a script can replace it, and then this raises an error.
    return lua_gettable(state, lua_upvalueindex(2)) == LUA_TFUNCTION ? 1 : Boundary<IndexUncached>(state);
}

int AssignToObject(lua_State* state) { return SetProperty(state, UpvalueClass(state)); }

int ObjectToText(lua_State* state) {
    const Value value = Read(state, 1);
    const ClassInfo* info = value.object() ? ClassInfo::Of(*value.object()) : nullptr;
    // A record with fields is written out by value: two fields whose texts are 1 and 2 give `(1,
    // 2)`. Other objects use their own text, and a value without an object gives the name of its
    // kind.
    if (!info || !info->IsRecord() || info->fields.empty()) {
        Push(state, value.object() ? value.ToText() : value.KindName());
        return 1;
    }
    std::vector<std::string> parts;
    for (const runtime::Field& field : info->fields) parts.push_back(field.get(*value.object()).ToText());
    Push(state, "(" + runtime::Join(parts, ", ") + ")");
    return 1;
}

// Lists and dictionaries.

runtime::Ref<Collection> CollectionAt(lua_State* state) { return Read(state, 1).As<Collection>(); }

int IndexCollection(lua_State* state) {
    Push(state, CollectionAt(state)->Get(Read(state, 2)));
    return 1;
}

int AssignToCollection(lua_State* state) {
    CollectionAt(state)->Set(Read(state, 2), Read(state, 3));
    return 0;
}

int CountCollection(lua_State* state) {
    Push(state, CollectionAt(state)->Count());
    return 1;
}

/// The iterator of `pairs`. It walks a snapshot, so the loop's body may change the collection.
class Walker final : public runtime::Callable {
public:
    explicit Walker(std::vector<Collection::Entry> entries) : entries_(std::move(entries)) {}

    runtime::Values Call(std::span<const Value>) override {
        // No results read as nil, which ends the `for` loop. The position is never reset, so a
        // walker serves one loop.
        if (next_ == entries_.size()) return {};
        const auto& [key, value] = entries_[next_++];
        return {key, value};
    }

private:
    std::vector<Collection::Entry> entries_;
    size_t next_ = 0;
};

int WalkCollection(lua_State* state) {
    // The iterator alone is enough: the walker keeps its own position and ignores the arguments
    // that the loop passes.
    Push(state, std::make_shared<Walker>(CollectionAt(state)->Entries()));
    return 1;
}

// Class tables. Each has a metatable of its own, whose functions have the class as their upvalue: so the class
// of a table is known from the table alone, whatever a script does to the registry.

const ClassInfo& UpvalueClassOfTable(lua_State* state) {
    const ClassInfo* info = ShownClassAt(state, lua_upvalueindex(1));
    if (!info) ThrowDamaged("the class's metatable");
    return *info;
}

// Lua calls this only for a key the table lacks, so a method stored below is found without it from
// then on.
int IndexClass(lua_State* state) {
    const ClassInfo& info = UpvalueClassOfTable(state);
    const Member* member = MemberNamedAt(state, &info, 2);
    if (!member) return 0;
    // An object's property read from the class gives nil, and a static one is read anew each time;
    // neither is stored.
    if (member->property.get) return member->isStaticProperty ? GetProperty(state, *member, info) : 0;
    PushFunction(state, *member);
    if (!lua_istable(state, 1)) return 1;
    lua_pushvalue(state, 2);
    lua_pushvalue(state, -2);
    // Raw, because an ordinary assignment of a new key would go to `__newindex`, and so to
    // `AssignToClass`.
    lua_rawset(state, 1);
    return 1;
}

int AssignToClass(lua_State* state) { return SetProperty(state, UpvalueClassOfTable(state)); }

int Construct(lua_State* state) {
    const ClassInfo& info = UpvalueClassOfTable(state);
    const Member* constructors = Api::Get().FindMember(&info, BoundClass::constructor);
    if (!constructors) return luaL_error(state, "%s cannot be constructed", info.name.c_str());
    // `__call` puts the class table before the arguments. For a call with 1 and 2 the stack is
    // table, 1, 2, and the overloads must be matched against 1, 2 only.
    lua_remove(state, 1);
    return Dispatch(state, *constructors);
}

/// Pushes a new metatable, which `getmetatable` keeps from scripts, and enters it in the registry.
void NewMetatable(lua_State* state, const void* key, std::initializer_list<luaL_Reg> functions) {
    lua_newtable(state);
    for (const luaL_Reg& function : functions) {
        lua_pushcfunction(state, function.func);
        lua_setfield(state, -2, function.name);
    }
    // With this field set, `getmetatable` returns false and `setmetatable` raises an error.
    lua_pushboolean(state, false);
    lua_setfield(state, -2, "__metatable");
    // The registry takes the copy; the original stays on the stack for the caller to add to.
    lua_pushvalue(state, -1);
    lua_rawsetp(state, LUA_REGISTRYINDEX, key);
}

void NewClassTable(lua_State* state, const ClassInfo& info) {
    lua_newtable(state);
    lua_createtable(state, 0, 4);
    const luaL_Reg access[] = {{"__index", Boundary<IndexClass>},
                               {"__newindex", Boundary<AssignToClass>},
                               {"__call", Boundary<Construct>},
                               {}};
    lua_pushlightuserdata(state, Show(info));
    // Each of the three functions gets the class as its own upvalue, which is what `ClassAt` later
    // reads back from `__call`.
    luaL_setfuncs(state, access, 1);
    lua_pushboolean(state, false);
    lua_setfield(state, -2, "__metatable");
    lua_setmetatable(state, -2);
}

void NewObjectMetatable(lua_State* state, const ClassInfo& info) {
    NewMetatable(state, &info, {{"__tostring", Boundary<ObjectToText>}});
    AddFinaliser(state);
    const luaL_Reg access[] = {{"__index", IndexObject}, {"__newindex", Boundary<AssignToObject>}, {}};
    lua_pushlightuserdata(state, Show(info));
    // The member cache, one for each class in each state. Both access functions get it, since
    // `UpvalueClass` insists on a table as second upvalue even for assignment.
    lua_newtable(state);
    luaL_setfuncs(state, access, 2);
    // Lua looks for operators in the metatable itself and never asks `__index`, so they have to be
    // copied in here.
    for (const char* name : operators) {
        const Member* member = Api::Get().FindMember(&info, name);
        if (!member) continue;
        PushFunction(state, *member);
        lua_setfield(state, -2, name);
    }
}

/// Stores the value on top of the stack, which it pops, under a dotted name below the table under it.
void Hang(lua_State* state, const std::string& name) {
    // For "A.B.C" the walk starts at a copy of the root, enters or creates A and then B, and
    // stores the value as C. Only the root is left on the stack.
    const std::vector<std::string> steps = runtime::Split(name, ".");
    lua_pushvalue(state, -2);
    for (const std::string& step : std::span(steps).first(steps.size() - 1)) {
        // Raw throughout, since a step may be a class table, whose metamethods raise an error for
        // names that the class does not have.
        Push(state, step);
        if (lua_rawget(state, -2) == LUA_TNIL) {
            lua_pop(state, 1);
            lua_newtable(state);
            Push(state, step);
            lua_pushvalue(state, -2);
            lua_rawset(state, -4);
        }
        // Drops the parent, so the stack stays the same height at each step.
        lua_remove(state, -2);
    }
    Push(state, steps.back());
    lua_pushvalue(state, -3);
    lua_rawset(state, -3);
    lua_pop(state, 2);
}

int Override(lua_State* state) {
    const ClassInfo* info = ClassAt(state, 1);
    // The class may be given as its table or as its name.
    const std::string className = info ? info->name : luaL_checkstring(state, 1);
    const char* method = luaL_checkstring(state, 2);
    // Nil or nothing is let through as well and reaches the slot in place of a function.
    if (!lua_isnoneornil(state, 3)) luaL_checktype(state, 3, LUA_TFUNCTION);
    Slot::Named(className, method).Set(runtime::FromValue<std::shared_ptr<runtime::Callable>>(Read(state, 3)));
    return 0;
}

}  // namespace

void OpenShell(lua_State* state) {
    const int top = lua_gettop(state);
    // This metatable and the opaque one must be made here: `PushMetatable` creates only those of
    // described classes and treats a missing shared one as damage.
    NewMetatable(state, &collectionMetatableKey,
                 {{"__index", Boundary<IndexCollection>},
                  {"__newindex", Boundary<AssignToCollection>},
                  {"__len", Boundary<CountCollection>},
                  {"__pairs", Boundary<WalkCollection>}});
    AddFinaliser(state);
    NewMetatable(state, &opaqueMetatableKey, {{"__tostring", Boundary<ObjectToText>}});
    AddFinaliser(state);

    lua_newtable(state);
    for (const BoundClass* bound : Api::Get().classes()) {
        // Pushes one table, which `Hang` pops, so the table for `Shell` is on top again for the
        // next round.
        PushClassTable(state, *bound->info);
        Hang(state, bound->info->name);
    }
    for (const auto& [name, members] : Api::Get().enumerations()) {
        lua_newtable(state);
        for (const auto& [member, value] : members) {
            lua_pushinteger(state, value);
            lua_setfield(state, -2, member.c_str());
        }
        Hang(state, name);
    }
    lua_pushcfunction(state, Boundary<Override>);
    lua_setfield(state, -2, "Override");
    lua_setglobal(state, "Shell");
    // Clears away the two metatables left from above; the registry keeps them.
    lua_settop(state, top);
}

void PushMetatable(lua_State* state, const Object& object) {
    const ClassInfo* info = ClassInfo::Of(object);
    const bool isCollection = dynamic_cast<const Collection*>(&object);
    const void* unbound = isCollection ? &collectionMetatableKey : &opaqueMetatableKey;
    const int known = lua_rawgetp(state, LUA_REGISTRYINDEX, info ? info : unbound);
    // The entry is used only if it passes this test, since a script may have put something else
    // there.
    if (HasFinaliser(state, -1)) return;
    lua_pop(state, 1);
    // Nil under a described class just means that its first object is being pushed, and the
    // metatable is built below. Any other unfit entry, or a missing shared metatable, is an error.
    if (known != LUA_TNIL || !info) {
        ThrowDamaged(info           ? "the metatable of " + info->name
                     : isCollection ? "the metatable of lists"
                                    : "the metatable of handles");
    }
    NewObjectMetatable(state, *info);
}

void PushClassTable(lua_State* state, const ClassInfo& info) {
    // The registry only finds the table again. When a script has damaged that, a class gets a new table.
    if (lua_rawgetp(state, LUA_REGISTRYINDEX, &classTablesKey) != LUA_TTABLE) {
        lua_pop(state, 1);
        lua_newtable(state);
        lua_pushvalue(state, -1);
        lua_rawsetp(state, LUA_REGISTRYINDEX, &classTablesKey);
    }
    lua_rawgetp(state, -1, &info);
    // The table is identified through its own metatable. A missing entry and a foreign one both
    // fail here and lead to a new class table.
    if (ClassAt(state, -1) != &info) {
        lua_pop(state, 1);
        NewClassTable(state, info);
        lua_pushvalue(state, -1);
        lua_rawsetp(state, -3, &info);
    }
    lua_remove(state, -2);
}

const ClassInfo* ClassAt(lua_State* state, int index) {
    if (!lua_istable(state, index) || !lua_getmetatable(state, index)) return nullptr;
    lua_pushliteral(state, "__call");
    lua_rawget(state, -2);
    const ClassInfo* info = nullptr;
    // Only a `__call` that is this very function vouches for the table, so a script's own callable
    // table gives null. The upvalue is then still checked against the shown classes.
    if (lua_tocfunction(state, -1) == Boundary<Construct>) {
        lua_getupvalue(state, -1, 1);
        info = ShownClassAt(state, -1);
        lua_pop(state, 1);
    }
    lua_pop(state, 2);
    return info;
}

}  // namespace script
