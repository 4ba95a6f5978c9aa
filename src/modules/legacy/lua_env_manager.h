#pragma once

#include <map>

#include "runtime/scene/component.h"
#include "script/environment.h"

/// Lua environments by name, shared by all instances.
class LuaEnvManager final : public runtime::Component {
public:
    static const runtime::Description description;

    LuaEnvManager();

    /// Made on the first request.
    std::shared_ptr<script::Environment> ApplicationEvn(const std::string& evnName);
    /// Lets one environment go, or all. It closes at the end of the frame, whatever handles into it remain.
    void Dispose(const std::string& evnName);
    void Dispose();

private:
    static inline std::map<std::string, std::shared_ptr<script::Environment>> luaEnvDic;
};
