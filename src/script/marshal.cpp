#include "script/marshal.h"

#include "runtime/base/class_info.h"
#include "script/exposure.h"
#include "script/handles.h"

namespace script {
namespace {

using runtime::Collection;
using runtime::Object;
using runtime::Value;
using runtime::Values;

constexpr int maxTableDepth = 200;

/// Its address marks our userdata, and names the registry's weak table from object address to Lua value.
constexpr char objectsKey = 0;

struct Userdata {
    const char* mark;
    Value value;
    /// The class when it was pushed. An object that crosses from inside a constructor changes class afterwards.
    const std::type_info* type;
};

Userdata* UserdataAt(lua_State* state, int index) {
    auto* data = static_cast<Userdata*>(lua_touserdata(state, index));
    return data && lua_rawlen(state, index) == sizeof(Userdata) && data->mark == &objectsKey ? data : nullptr;
}

/// Empties the userdata and leaves it valid, since another finaliser can bring it back.
int Finalise(lua_State* state) {
    if (Userdata* data = UserdataAt(state, 1)) std::exchange(data->value, {});
    return 0;
}

void Fill(lua_State* state, Userdata& data, const Value& value) {
    PushMetatable(state, *value.object());
    lua_setmetatable(state, -2);
    data.value = value;
    data.type = &typeid(*value.object());
}

void PushUserdata(lua_State* state, const Value& value) {
    // A finaliser that runs as the state closes could make one, and nothing would ever let its object go.
    if (!Environment::Of(state).IsOpen())
        throw std::logic_error("no object can be handed to a script while its environment closes");
    Fill(state, *new (lua_newuserdatauv(state, sizeof(Userdata), 0)) Userdata{&objectsKey, {}, nullptr}, value);
}

int CallForeign(lua_State* state) {
    const Value callee = Read(state, lua_upvalueindex(1));
    auto* callable = callee.As<runtime::Callable>();
    if (!callable) ThrowDamaged("the function");
    return PushAll(state, callable->Call(ReadFrom(state, 1)));
}

/// Whether the value at the index is the function that stands for the object.
bool IsCallOf(lua_State* state, int index, const Object& object) {
    if (lua_tocfunction(state, index) != Boundary<CallForeign>) return false;
    lua_getupvalue(state, index, 1);
    const Userdata* data = UserdataAt(state, -1);
    lua_pop(state, 1);
    return data && data->value.object() == &object;
}

/// One object is one Lua value, for as long as a script can tell.
void PushIdentity(lua_State* state, const Value& value) {
    Object& object = *value.object();
    PushKept(state, &objectsKey, "the registry's table of objects");
    lua_rawgetp(state, -1, &object);
    Userdata* data = UserdataAt(state, -1);
    // What is known under the address may be a destroyed object that had it before.
    if (data && data->value.object() == &object) {
        data->type == &typeid(object) ? void(data->value = value) : Fill(state, *data, value);
    } else if (!IsCallOf(state, -1, object)) {
        lua_pop(state, 1);
        PushUserdata(state, value);
        if (value.As<runtime::Callable>()) lua_pushcclosure(state, Boundary<CallForeign>, 1);
        lua_pushvalue(state, -1);
        lua_rawsetp(state, -3, &object);
    }
    lua_remove(state, -2);
}

/// Plain data, and the tables of other environments, arrive as new tables.
bool CrossesAsCopy(lua_State* state, const Value& value) {
    const auto* table = value.As<LuaTable>();
    return table ? &table->environment() != &Environment::Of(state) : value.As<runtime::Table>() != nullptr;
}

/// Keeps the shape of data that holds a table twice, or holds itself.
class TableCopier {
public:
    explicit TableCopier(lua_State* state) : state_(state), copies_((lua_newtable(state), lua_gettop(state))) {}

    void Copy(const Value& root) {
        PushCopy(root, 0);
        lua_remove(state_, copies_);
    }

private:
    void PushCopy(const Value& value, int depth) {
        if (!CrossesAsCopy(state_, value)) return Push(state_, value);
        if (depth == maxTableDepth) throw std::runtime_error("a table is nested too deeply");
        luaL_checkstack(state_, 4, nullptr);
        if (lua_rawgetp(state_, copies_, value.object()) != LUA_TNIL) return;
        lua_pop(state_, 1);

        originals_.push_back(value);
        lua_newtable(state_);
        lua_pushvalue(state_, -1);
        lua_rawsetp(state_, copies_, value.object());
        for (const auto& [key, item] : value.As<Collection>()->Entries()) {
            PushCopy(key, depth + 1);
            PushCopy(item, depth + 1);
            lua_rawset(state_, -3);
        }
    }

    lua_State* state_;
    int copies_;
    /// Held, so that no other table takes the address of one that has been copied.
    Values originals_;
};

void PushObject(lua_State* state, const Value& value) {
    luaL_checkstack(state, 8, nullptr);
    const auto* reference = value.As<LuaReference>();
    if (reference && &reference->environment() == &Environment::Of(state)) return reference->PushOnto(state);
    if (CrossesAsCopy(state, value)) return TableCopier(state).Copy(value);
    if (const auto* info = value.As<runtime::ClassInfo>()) return PushClassTable(state, *info);
    PushIdentity(state, value);
}

Value ReadReference(lua_State* state, int index) {
    luaL_checkstack(state, 3, nullptr);
    if (const runtime::ClassInfo* info = ClassAt(state, index)) return info;
    if (lua_tocfunction(state, index) == &Boundary<CallForeign>) {
        lua_getupvalue(state, index, 1);
        const runtime::Finally pop([state] { lua_pop(state, 1); });
        return Read(state, -1);
    }
    return std::dynamic_pointer_cast<Object>(Environment::Of(state).Intern(state, index));
}

}  // namespace

void OpenMarshal(lua_State* state) {
    lua_newtable(state);
    lua_createtable(state, 0, 1);
    lua_pushliteral(state, "v");
    lua_setfield(state, -2, "__mode");
    lua_setmetatable(state, -2);
    lua_rawsetp(state, LUA_REGISTRYINDEX, &objectsKey);
}

void AddFinaliser(lua_State* state) {
    lua_pushcfunction(state, Finalise);
    lua_setfield(state, -2, "__gc");
}

bool HasFinaliser(lua_State* state, int index) {
    if (!lua_istable(state, index)) return false;
    lua_pushliteral(state, "__gc");
    lua_rawget(state, index < 0 ? index - 1 : index);
    const bool finalises = lua_tocfunction(state, -1) == Finalise;
    lua_pop(state, 1);
    return finalises;
}

void ReleaseObjects(lua_State* state) {
    if (!lua_checkstack(state, 4) || lua_rawgetp(state, LUA_REGISTRYINDEX, &objectsKey) != LUA_TTABLE) return;
    const int objects = lua_gettop(state);
    for (lua_pushnil(state); lua_next(state, objects); lua_settop(state, objects + 1)) {
        // A function that stands for an object holds it as its upvalue.
        if (lua_tocfunction(state, -1) == Boundary<CallForeign>) lua_getupvalue(state, -1, 1);
        if (Userdata* data = UserdataAt(state, -1)) std::exchange(data->value, {});
    }
    lua_pop(state, 1);
}

void PushKept(lua_State* state, const void* key, const char* what) {
    if (lua_rawgetp(state, LUA_REGISTRYINDEX, key) == LUA_TTABLE) return;
    lua_pop(state, 1);
    ThrowDamaged(what);
}

void ThrowDamaged(const std::string& what) { throw std::runtime_error(what + " has been damaged by a script"); }

const Value* HeldAt(lua_State* state, int index) {
    const Userdata* data = UserdataAt(state, index);
    return data ? &data->value : nullptr;
}

Value Read(lua_State* state, int index) {
    switch (lua_type(state, index)) {
        case LUA_TNONE:
        case LUA_TNIL:
        case LUA_TLIGHTUSERDATA:  // Only JSON's null is one.
            return {};
        case LUA_TBOOLEAN: return lua_toboolean(state, index) != 0;
        case LUA_TNUMBER:
            return lua_isinteger(state, index) ? Value(lua_tointeger(state, index)) : Value(lua_tonumber(state, index));
        case LUA_TSTRING: {
            size_t size = 0;
            const char* bytes = lua_tolstring(state, index, &size);
            return std::string_view(bytes, size);
        }
        default: {
            const Value* held = HeldAt(state, index);
            return held ? *held : ReadReference(state, lua_absindex(state, index));
        }
    }
}

Values ReadFrom(lua_State* state, int first) {
    Values values;
    for (int index = first, top = lua_gettop(state); index <= top; ++index) values.push_back(Read(state, index));
    return values;
}

void Push(lua_State* state, const Value& value) {
    if (value.integer()) return lua_pushinteger(state, *value.integer());
    if (value.real()) return lua_pushnumber(state, *value.real());
    if (value.boolean()) return lua_pushboolean(state, *value.boolean());
    if (value.text()) return void(lua_pushlstring(state, value.text()->data(), value.text()->size()));
    value.object() ? PushObject(state, value) : lua_pushnil(state);
}

int PushAll(lua_State* state, std::span<const Value> values) {
    luaL_checkstack(state, static_cast<int>(values.size()), "too many values");
    for (const Value& value : values) Push(state, value);
    return static_cast<int>(values.size());
}

Values CallTop(lua_State* state, std::span<const Value> arguments) {
    const int function = lua_gettop(state);
    lua_call(state, PushAll(state, arguments), LUA_MULTRET);
    return ReadFrom(state, function);
}

}  // namespace script
