#pragma once

#include "qxpack/packing.h"
#include "support/sandbox.h"

/// A sandbox in which the whole shell can start: it has the sample's resources and the user's consent.
class ShellSandbox : public Sandbox {
public:
    ShellSandbox();

    /// Packs module sources, by path such as "Hall/ScriptLua/LuaMain.lua", into the package.
    /// Both start-up modules and an empty entry script are added when they are missing.
    void Pack(qxpack::Files sources = {});
    /// Creates "Main" with its host, which begins the start-up.
    void CreateHost();
    /// Packs, creates the host, and runs until the scripts have been started or have failed to.
    void Boot(qxpack::Files sources = {});

    /// Like `Lua`, in the environment of the current module.
    std::string InModule(const std::string& source);
};
