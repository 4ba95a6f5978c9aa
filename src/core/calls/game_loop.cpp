#include "core/calls/game_loop.h"

#include "core/shell_host.h"
#include "script/handles.h"
#include "script/override.h"

namespace QX::Framework {

void GameLoop::InitParam() {
    OVERRIDABLE_STATIC(InitParam);
    const auto globals = runtime::Ref(ShellHost::Get().CurrentLuaEnv().get())->Globals();
    _luaFixeUpdate = runtime::FromValue<luaFixeUpdate>(globals->Get("FixUpdate"));
    _luaUpdate = runtime::FromValue<luaUpdate>(globals->Get("Update"));
}

}  // namespace QX::Framework
