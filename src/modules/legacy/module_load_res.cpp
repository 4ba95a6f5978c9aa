#include "modules/legacy/module_load_res.h"

#include "core/config/game_path.h"
#include "core/logging/debuger.h"
#include "core/logging/debugger.h"
#include "core/shell_host.h"
#include "modules/game_item_base.h"
#include "platform/sdk_mgr.h"
#include "runtime/assets/bundle_cache.h"
#include "runtime/io/web_request.h"
#include "runtime/loop/application.h"

using namespace QX::Framework;
using runtime::Routine;

namespace {

bool LoadsFromPackage() {
    const bool checksUpdate = ShellHost::Get().isCheckUpdate();
    if (runtime::Application::platform() != runtime::Platform::IOS) return checksUpdate;
    return SDKMgr::Instance().SDKFramework().GetIsCheck() || !checksUpdate;
}

}  // namespace

const runtime::Description ModuleLoadRes::description =
    runtime::Describe<ModuleLoadRes, Component>("ModuleLoadRes").Field("modulenName", &ModuleLoadRes::modulenName);

ModuleLoadRes::ModuleLoadRes() { OVERRIDABLE_NEW(ModuleLoadRes); }

void ModuleLoadRes::InitData(const std::string& module_, std::shared_ptr<script::Environment> luaevn) {
    OVERRIDABLE(InitData, module_, luaevn);
    CheckModuleStaysInside(module_);
    modulenName = module_;
    s_luaEnv = std::move(luaevn);
}

void ModuleLoadRes::LoadRes(std::function<void()> action) {
    OVERRIDABLE(LoadRes, action);
    xml_action = std::move(action);
    StartRoutine(GetModuleXml());
}

Routine ModuleLoadRes::GetModuleXml() {
    OVERRIDABLE_ROUTINE(GetModuleXml);
    runtime::WebRequest request(ModulePath() + GamePath::SZ_UPDATE_XML());
    Debugger::Log("加载xml" + request.url());
    co_await request.Send();
    if (!request.succeeded()) co_return Engine::Debuger::LogError("本地没有对应模块的XML" + modulenName);
    moudlexml = request.text();
    StartRoutine(LoadModuleFile(ModulePath(), szLuaTextAssetName));
}

Routine ModuleLoadRes::LoadModuleFile(std::string path, std::string fileName) {
    OVERRIDABLE_ROUTINE(LoadModuleFile, path, fileName);
    runtime::WebRequest request(path + fileName);
    Debugger::Log("----LoadResource加载资源 = " + request.url());
    co_await request.Send();
    if (!request.succeeded())
        co_return Debugger::Log("-------加载失败 = " + request.error() + " fileName = " + fileName);

    runtime::BundleCache::Clear();
    const auto bundle = co_await CreateBundle(request.TakeData(), request.url());
    const runtime::Finally unload([&] { bundle->Unload(false); });
    if (fileName == szLuaTextAssetName) LoadTextAsset(*bundle);
    Debugger::Log("---------------加载资源textAsset = " + std::to_string(dicTextAsset.size()));
}

std::string ModuleLoadRes::ModulePath() const {
    OVERRIDABLE(ModulePath);
    const std::string path = LoadsFromPackage() ? GamePath::GetStreamAssetPath(modulenName, true)
                                                : GamePath::GetPersistentAssetPath(modulenName, true);
    Debugger::Log(">>>>>>>>>>>>>>>>>>加载模块lua脚本+++" + modulenName + " path =" + path);
    return path;
}

std::string ModuleLoadRes::LoadLuaByFileStream(const std::string& fileName) const {
    OVERRIDABLE(LoadLuaByFileStream, fileName);
    return ReadPackagedScript(modulenName, fileName);
}
