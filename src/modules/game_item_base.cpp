#include "modules/game_item_base.h"

#include <fmt/core.h>

#include "core/config/constant.h"
#include "core/config/game_path.h"
#include "core/logging/debugger.h"
#include "runtime/io/files.h"
#include "runtime/io/local_address.h"
#include "runtime/loop/application.h"
#include "script/override.h"

namespace files = runtime::files;
using runtime::Values;

std::string ReadPackagedScript(const std::string& moduleName, const std::string& fileName) {
    const std::string folder = fmt::format("{}/{}", runtime::Application::streamingFolder(), Constant::UNIONID);
    return runtime::local::Read(files::JoinUnder(files::JoinUnder(folder, moduleName), fileName + ".lua"));
}

GameItemBase::GameItemBase() { OVERRIDABLE_NEW(GameItemBase); }

void GameItemBase::Init(const std::string& moduleName) {
    OVERRIDABLE(Init, moduleName);
    QX::Framework::CheckModuleStaysInside(moduleName);
    modulenName = moduleName;
    ownedEnv_ = script::Environment::Create();
    s_luaEnv = ownedEnv_.get();
}

void GameItemBase::InitLua() { OVERRIDABLE(InitLua); }

void GameItemBase::SwitchExecut(const Values& objs) { OVERRIDABLE(SwitchExecut, objs); }

void GameItemBase::CleanLuaEnv() {
    OVERRIDABLE(CleanLuaEnv);
    Retire();
    s_luaEnv = nullptr;
}

void GameItemBase::Retire() {
    OVERRIDABLE_CLEANUP(Retire);
    m_scriptEnv = nullptr;
    if (ownedEnv_) ownedEnv_->Retire();
    ownedEnv_ = nullptr;
}

std::string GameItemBase::LoadLuaByFileStream(const std::string& fileName) {
    OVERRIDABLE(LoadLuaByFileStream, fileName);
    return ReadPackagedScript(modulenName, fileName);
}

std::shared_ptr<script::Environment> GameItemBase::GetLuaEnv() const {
    OVERRIDABLE(GetLuaEnv);
    return s_luaEnv ? std::static_pointer_cast<script::Environment>(s_luaEnv->weak_from_this().lock()) : nullptr;
}

void GameItemBase::ExecuteLua(const std::string& classname, const std::optional<std::string>& funcname,
                              const Values& objs) {
    OVERRIDABLE(ExecuteLua, classname, funcname, objs);
    const std::shared_ptr<script::Environment> environment = GetLuaEnv();
    if (!environment) {
        const std::string complaint = TAG + std::string("当前模块lua环境未初始化");
        Debugger::LogError(complaint);
        throw std::logic_error(complaint);
    }

    // Held here as well, since the script may switch modules, which retires this host.
    const std::shared_ptr<script::LuaTable> scope = environment->NewScope();
    if (ownedEnv_) m_scriptEnv = scope;
    scope->Set("self", this);
    environment->Run("require(...)", classname, scope.get(), Values{classname});
    if (!funcname) return;

    const auto function = runtime::FromValue<ParamAction>(scope->Lookup(*funcname));
    if (!function) throw std::runtime_error(fmt::format("{} defines no function {}", classname, *funcname));
    function(objs);
}
