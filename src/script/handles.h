#pragma once

#include "script/environment.h"

namespace script {

/// Keeps one Lua object, and its environment, alive. One Lua object has one handle, so handles compare by address.
/// A handle may be dropped on any thread; the Lua object is let go on the main one.
class LuaReference {
public:
    LuaReference() = default;
    LuaReference(const LuaReference&) = delete;
    LuaReference& operator=(const LuaReference&) = delete;
    virtual ~LuaReference();

    Environment& environment() const { return *environment_; }
    /// Onto a stack of its own environment.
    void PushOnto(lua_State* state) const;

private:
    friend class Environment;

    std::shared_ptr<Environment> environment_;
    Environment::Anchor anchor_{};
};

/// A script function. It can be called after the coroutine that handed it over has ended.
class LuaFunction final : public runtime::Callable, public LuaReference {
public:
    /// Throws `ScriptError`. A call from another thread is made on the main one, next frame, and gives no results.
    runtime::Values Call(std::span<const runtime::Value> arguments) override;
};

/// A script table. Access ignores metatables, except for `Lookup`.
class LuaTable final : public runtime::Collection, public LuaReference {
public:
    bool IsSequence() const override;
    size_t Count() const override;
    runtime::Value Get(const runtime::Value& key) const override;
    void Set(const runtime::Value& key, const runtime::Value& value) override;
    std::vector<Entry> Entries() const override;

    /// Reads a name as a script would.
    runtime::Value Lookup(const std::string& name) const;
};

/// A coroutine or foreign userdata, which C++ only carries.
class LuaOpaque final : public runtime::Object, public LuaReference {
public:
    explicit LuaOpaque(bool isCoroutine) : isCoroutine_(isCoroutine) {}

    std::string KindName() const override { return isCoroutine_ ? "coroutine" : "userdata"; }

private:
    bool isCoroutine_;
};

}  // namespace script
