#include "core/calls/game_loop.h"

#include <fmt/core.h>

#include "core/shell_host.h"
#include "script/handles.h"
#include "script/override.h"

namespace QX::Framework {

namespace {

/// Leaves the hook empty when the global is not a function, and says so in `faults`.
template <class Hook>
void Bind(Hook& hook, const runtime::Value& global, const char* name, std::string& faults) {
    if (!runtime::Convert<Hook>::type.Accepts(global)) {
        if (!faults.empty()) faults += "; ";
        faults += fmt::format("the global {} must be a function, got {}", name, global.KindName());
        return;
    }
    hook = runtime::FromValue<Hook>(global);
}

}  // namespace

void GameLoop::InitParam() {
    OVERRIDABLE_STATIC(InitParam);
    // Emptied first, so that no hook is left on a module that is no longer current, whatever fails below.
    _luaFixeUpdate = nullptr;
    _luaUpdate = nullptr;
    const auto globals = runtime::Ref(ShellHost::Get().CurrentLuaEnv().get())->Globals();
    std::string faults;
    Bind(_luaFixeUpdate, globals->Get("FixUpdate"), "FixUpdate", faults);
    Bind(_luaUpdate, globals->Get("Update"), "Update", faults);
    if (!faults.empty()) throw std::invalid_argument(faults);
}

}  // namespace QX::Framework
