#pragma once

#include <optional>

#include "script/handles.h"

/// A loose script of a module, as older packages hold them. Throws when it cannot be read, and for a name that would
/// lead out of the module's folder.
std::string ReadPackagedScript(const std::string& moduleName, const std::string& fileName);

/// A module's host: it owns the Lua environment in which the module's scripts run. Made with `std::make_shared`.
class GameItemBase : public runtime::Object {
public:
    /// A global script function, called with each element as one argument.
    using ParamAction = std::function<void(const runtime::Values&)>;

    static constexpr const char* TAG = "GameItemBase--->";

    GameItemBase();

    /// Makes a new environment.
    virtual void Init(const std::string& moduleName);
    /// Prepares the environment and runs the entry script.
    virtual void InitLua();
    /// Runs the module's entry function.
    virtual void SwitchExecut(const runtime::Values& objs);
    /// Lets the environment go. It closes at the end of the frame.
    virtual void CleanLuaEnv();
    virtual std::string LoadLuaByFileStream(const std::string& fileName);

    /// Null before `Init`, after `CleanLuaEnv`, and once a dropped host's environment has closed.
    std::shared_ptr<script::Environment> GetLuaEnv() const;
    /// Requires a script and then, when one is named, calls a global function. Any error reaches the caller.
    void ExecuteLua(const std::string& classname, const std::optional<std::string>& funcname,
                    const runtime::Values& objs);

    /// For a host that has been dropped: its environment closes at the end of the frame, and with it whatever the
    /// module's globals hold. A function that the module left with the shell fails from then on. A clean-up step: an
    /// override that raises is logged, and this runs all the same.
    void Retire();

protected:
    std::string modulenName;
    /// The table in which the last `ExecuteLua` ran.
    std::shared_ptr<script::LuaTable> m_scriptEnv;

private:
    runtime::Ref<script::Environment> s_luaEnv;
    std::shared_ptr<script::Environment> ownedEnv_;
};
