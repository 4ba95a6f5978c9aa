#include "modules/hall_game_item.h"

#include <fmt/core.h>

#include "core/config/constant.h"
#include "core/config/game_path.h"
#include "core/logging/debugger.h"
#include "core/shell_host.h"
#include "modules/web_asset_bundle_manager.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "script/override.h"
#include "storage/ciphers/des_help.h"
#include "storage/files/file_utils.h"

namespace QX::Framework {
namespace {

using runtime::Contains;

/// "Hall/Common/Util" becomes "Hall/ScriptLua/Common/Util".
std::string WithScriptFolder(std::string path) {
    if (Contains(path, Constant::LUAFolder)) return path;
    const size_t slash = path.find('/');
    if (slash == std::string::npos) throw std::invalid_argument("the script name '" + path + "' names no module");
    return path.insert(slash, "/" + Constant::LUAFolder);
}

std::string FilePathOf(const std::string& path) {
    if (!Contains(path, "/")) return Constant::LUAFolder + "/" + path;
    if (!Contains(path, "LuaMain") || Contains(path, Constant::LUAFolder)) return WithScriptFolder(path);
    std::vector<std::string> segments = runtime::Split(path, "/");
    std::swap(segments[0], segments[1]);
    return runtime::Join(segments, "/");
}

/// Why the bundles lack a script: only the hall's and the main module's scripts are ever loaded, so those of any
/// other module are never found, however they were packed.
std::string WhyMissing(const std::string& filepath) {
    if (ShellHost::Get().gameModel() != GameModel::Remote) return "";
    const std::string module = filepath.substr(0, filepath.find('/'));
    const std::string& hall = Constant::HallGameName;
    const std::string& main = Constant::MainGameName;
    if (runtime::ToLower(module) == runtime::ToLower(hall) || runtime::ToLower(module) == runtime::ToLower(main))
        return "";
    return fmt::format(
        "only the script bundles of {0} and {1} are loaded, and {2} is neither: keep the scripts of {2} "
        "under {0}/{3} or {1}/{3}",
        hall, main, module, Constant::LUAFolder);
}

}  // namespace

HallGameItem::HallGameItem() { OVERRIDABLE_NEW(HallGameItem); }

void HallGameItem::InitLua() {
    OVERRIDABLE(InitLua);
    if (const auto environment = GetLuaEnv()) {
        environment->AddLoader([self = runtime::Share(*this)](std::string& name) { return self->CustomLoader(name); },
                               WhyMissing);
    }
    ExecuteLua(luaClassName, std::nullopt, {});
}

void HallGameItem::SwitchExecut(const runtime::Values& objs) {
    OVERRIDABLE(SwitchExecut, objs);
    GameItemBase::SwitchExecut({});
    ExecuteLua(luaClassName, luaClassFuc, objs);
}

std::optional<std::string> HallGameItem::CustomLoader(std::string& filepath) {
    OVERRIDABLE(CustomLoader, std::ref(filepath));
    const std::string key = filepath;
    if (const auto cached = luaDicts.find(key); cached != luaDicts.end()) return cached->second;

    filepath = runtime::ReplaceAll(filepath, ".", "/");
    const bool fromBundles = ShellHost::Get().gameModel() == GameModel::Remote;
    const std::optional<std::string> source = fromBundles ? LoadFromBundles(filepath) : LoadFromFile(filepath);
    // A script that the bundles lack now may come with one that is still loading.
    if (source || !fromBundles) luaDicts[key] = source;
    return source;
}

std::optional<std::string> HallGameItem::LoadFromBundles(std::string& filepath) const {
    OVERRIDABLE(LoadFromBundles, std::ref(filepath));
    filepath = WithScriptFolder(filepath);
    const std::string stored = WebAssetBundleManager::Instance().GetLuaScript(filepath + ".lua").value_or("");
    if (stored.empty()) return std::nullopt;
    try {
        const auto source = DESHelp::DecipherByteArray(stored, DESHelp::c_sKeyRes, CipherMode::ECB, PaddingMode::PKCS7);
        return std::string(runtime::WithoutByteOrderMark(source.value()));
    } catch (const std::exception& error) {
        Debugger::LogError(std::string("CustomLoader - Exception during decryption: ") + error.what());
        return std::nullopt;
    }
}

std::optional<std::string> HallGameItem::LoadFromFile(std::string& filepath) const {
    OVERRIDABLE(LoadFromFile, std::ref(filepath));
    filepath = FilePathOf(filepath);
    if (modulenName != Constant::MainGameName) filepath = modulenName + "/" + filepath;
    const std::string file = runtime::files::JoinUnder(GamePath::DeviceLuaPath(), filepath + ".lua");
    if (ShellHost::Get().gameModel() == GameModel::Editor) return FileUtils::ReadByte(file);
    return FileUtils::FileDecryptReturnByteLua(file + ".txt", DESHelp::c_sKeyRes);
}

}  // namespace QX::Framework
