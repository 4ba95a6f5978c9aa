#include "modules/legacy/old_game_item.h"

#include "core/calls/game_loop.h"
#include "core/config/game_path.h"
#include "core/shell_host.h"
#include "runtime/base/strings.h"
#include "runtime/io/web_request.h"
#include "storage/files/file_utils.h"

using namespace QX::Framework;
using runtime::Routine;
using runtime::Values;

namespace {

Routine Initialise(std::shared_ptr<OldGameItem> host) { co_await host->InitEnvironment(); }

}  // namespace

OldGameItem::OldGameItem() { OVERRIDABLE_NEW(OldGameItem); }

void OldGameItem::InitLua() {
    OVERRIDABLE(InitLua);
    const auto self = runtime::Share(*this);
    runtime::Ref(GetLuaEnv().get())->AddLoader([self](std::string& name) { return self->CustomLoader(name); });
    // A host is on no scene object, so its routine runs on "Main".
    ShellHost::Get().LoadMoreGameMainResoures(
        modulenName, [self] { ShellHost::sceneObject().transform().StartRoutine(Initialise(self)); });
}

Routine OldGameItem::InitEnvironment() {
    OVERRIDABLE_ROUTINE(InitEnvironment);
    moudlexml = FileUtils::ReadString(ModulePath() + GamePath::SZ_UPDATE_XML());
    co_await LoadModuleFile(ModulePath(), szLuaTextAssetName);
    ExecuteLua(luaClassName, std::nullopt, {});
    // A host that has been dropped meanwhile keeps no table.
    if (!m_scriptEnv) co_return;
    if (const auto awake = runtime::FromValue<std::function<void()>>(m_scriptEnv->Lookup("awake"))) awake();
}

Routine OldGameItem::LoadModuleFile(std::string path, std::string fileName) {
    OVERRIDABLE_ROUTINE(LoadModuleFile, path, fileName);
    const auto bundle = co_await CreateBundle(FileUtils::ReadByte(path + fileName), path + fileName);
    LoadTextAsset(*bundle);
    QXEntry::Fire(GameLoop::luaLoadResourceDoneCallBack, {moudlexml, 1});
}

Routine OldGameItem::GetModuleXml() {
    OVERRIDABLE_ROUTINE(GetModuleXml);
    runtime::WebRequest request(ModulePath() + GamePath::SZ_UPDATE_XML());
    co_await request.Send();
    moudlexml = request.text();
}

std::string OldGameItem::CustomLoader(std::string& filepath) {
    OVERRIDABLE(CustomLoader, std::ref(filepath));
    const std::string name = runtime::Split(filepath, runtime::Contains(filepath, "/") ? "/" : ".").back();
    return runtime::Ref(GetTextAsset(name).get())->text();
}

void OldGameItem::SwitchExecut(const Values& objs) {
    OVERRIDABLE(SwitchExecut, objs);
    if (!dicTextAsset.empty()) return ExecutLua(objs);
    xml_action = [this, objs] { ExecutLua(objs); };
}

void OldGameItem::ExecutLua(const Values& objs) {
    OVERRIDABLE(ExecutLua, objs);
    ExecuteLua(luaClassName, luaClassFuc, objs);
}

std::string OldGameItem::ModulePath() const {
    OVERRIDABLE(ModulePath);
    return GamePath::GetPersistentAssetPath(modulenName, true);
}
