#include "core/config/game_path.h"

#include <fmt/core.h>

#include "core/config/constant.h"
#include "core/logging/debugger.h"
#include "core/shell_host.h"
#include "runtime/assets/asset_bundle.h"
#include "runtime/io/files.h"
#include "runtime/io/local_address.h"
#include "runtime/loop/application.h"
#include "script/override.h"

namespace QX::Framework {
namespace {

namespace files = runtime::files;
using runtime::Application;

std::string KindId() { return std::to_string(Constant::KIND_ID); }

[[maybe_unused]] const bool kept = files::KeepForTheShell(KindId) && files::KeepForTheShell([] { return "TempPath"; });

/// Logs why not.
bool HoldsBundles(const std::string& folder) {
    if (!files::IsFolder(folder)) {
        Debugger::LogWarning("GetDeviceResPath - the installed folder does not exist: " + folder);
        return false;
    }
    try {
        if (files::HoldsFileEndingIn(folder, runtime::AssetBundle::suffix)) return true;
        Debugger::LogWarning("GetDeviceResPath - the installed folder holds no bundle, so the packaged one is used");
    } catch (const std::exception& error) {
        Debugger::LogError(std::string("GetDeviceResPath - ") + error.what());
    }
    return false;
}

}  // namespace

void CheckModuleStaysInside(const std::string& name) {
    if (!name.empty() && !files::StaysInside(name))
        throw std::invalid_argument(fmt::format("'{}' would lead out of the modules' folder", name));
}

std::string GamePath::SZ_UPDATE_XML() {
    OVERRIDABLE_STATIC(SZ_UPDATE_XML);
    return "android.xml";
}

std::string GamePath::m_szPlatformTAG() {
    OVERRIDABLE_STATIC(m_szPlatformTAG);
    return "android";
}

std::string GamePath::m_szSavePathTemp() {
    OVERRIDABLE_STATIC(m_szSavePathTemp);
    return Application::dataFolder() + "/TempPath/";
}

std::string GamePath::GetPersistentPath() {
    OVERRIDABLE_STATIC(GetPersistentPath);
    return Application::dataFolder() + "/" + KindId() + "/";
}

std::string GamePath::GetPersistentAssetDir(const std::string& gameName) {
    OVERRIDABLE_STATIC(GetPersistentAssetDir, gameName);
    return GetPersistentPath() + gameName;
}

std::string GamePath::GetPersistentAssetPath(const std::string& gameName, bool needEnd) {
    OVERRIDABLE_STATIC(GetPersistentAssetPath, gameName, needEnd);
    return GetPersistentPath() + gameName + (needEnd ? "/" : "");
}

std::string GamePath::GetPersistentXml(const std::string& gameName) {
    OVERRIDABLE_STATIC(GetPersistentXml, gameName);
    const std::string folder = GetPersistentAssetPath(gameName, true);
    Debugger::Log("GetPersistentXml : " + folder);
    return folder + SZ_UPDATE_XML();
}

std::string GamePath::GetLocalStreamAssetPath() {
    OVERRIDABLE_STATIC(GetLocalStreamAssetPath);
    return runtime::local::PackageAddress(Application::package(), "assets/" + KindId() + "/" + m_szPlatformTAG() + "/");
}

std::string GamePath::GetStreamAssetPath(const std::string& gameName, bool needEnd) {
    OVERRIDABLE_STATIC(GetStreamAssetPath, gameName, needEnd);
    return GetLocalStreamAssetPath() + gameName + (needEnd ? "/" : "");
}

std::string GamePath::GetLocalXmlPathIn(const std::string& gameName) {
    OVERRIDABLE_STATIC(GetLocalXmlPathIn, gameName);
    return GetStreamAssetPath(gameName, true) + SZ_UPDATE_XML();
}

std::string GamePath::GetLocalXmlLoadingPathIn(const std::string& gameName) {
    OVERRIDABLE_STATIC(GetLocalXmlLoadingPathIn, gameName);
    return GetStreamAssetPath(gameName, true) + "webgl.xml";
}

std::string GamePath::GetLocalResConfigPathIn(const std::string& gameName) {
    OVERRIDABLE_STATIC(GetLocalResConfigPathIn, gameName);
    return GetStreamAssetPath(gameName, true);
}

std::string GamePath::GetWebAssetPath() {
    OVERRIDABLE_STATIC(GetWebAssetPath);
    return m_szUrlCheck + KindId() + "/";
}

std::string GamePath::GetWebXmlPath(const std::string& gameName) {
    OVERRIDABLE_STATIC(GetWebXmlPath, gameName);
    return runtime::local::Below(GetWebAssetPath(), m_szOnLinefolder + "/" + gameName + "/" + SZ_UPDATE_XML());
}

std::string GamePath::GetWebFilePath(const std::string& gameName, const std::string& filename) {
    OVERRIDABLE_STATIC(GetWebFilePath, gameName, filename);
    return runtime::local::Below(GetWebAssetPath(), m_szOnLinefolder + "/" + gameName + filename);
}

std::string GamePath::GetOtherGameWebXmlPath(const std::string& gameName) {
    OVERRIDABLE_STATIC(GetOtherGameWebXmlPath, gameName);
    return runtime::local::Below(GetWebAssetPath(), m_szOtherGameOnLinefolder + "/" + gameName + "/" + SZ_UPDATE_XML());
}

std::string GamePath::GetOtherGameWebFilePath(const std::string& gameName, const std::string& filename) {
    OVERRIDABLE_STATIC(GetOtherGameWebFilePath, gameName, filename);
    return runtime::local::Below(GetWebAssetPath(), m_szOtherGameOnLinefolder + "/" + gameName + filename);
}

std::string GamePath::GetTempPath(const std::string& gameName) {
    OVERRIDABLE_STATIC(GetTempPath, gameName);
    return m_szSavePathTemp() + gameName;
}

std::string GamePath::GetTempPathXml(const std::string& gameName) {
    OVERRIDABLE_STATIC(GetTempPathXml, gameName);
    return GetTempPath(gameName) + "/" + SZ_UPDATE_XML();
}

std::string GamePath::GetTempFilePath(const XMLFileInfo& info) {
    OVERRIDABLE_STATIC(GetTempFilePath, info);
    return GetTempPath(info.gameName) + info.filePath;
}

std::string GamePath::GetTempFilePath(const std::string& game, const std::string& file) {
    OVERRIDABLE_STATIC(GetTempFilePath, game, file);
    return m_szSavePathTemp() + "/" + game + "/" + file;
}

std::string GamePath::DeviceLuaPath() {
    OVERRIDABLE_STATIC(DeviceLuaPath);
    switch (ShellHost::Get().gameModel()) {
        case GameModel::Local: return GetLocalStreamAssetPath();
        case GameModel::Remote: return GetPersistentPath();
        default: return Application::package() + "/Project/";
    }
}

std::string GamePath::GetDeviceResPath(const std::string& gameName, bool needEnd) {
    OVERRIDABLE_STATIC(GetDeviceResPath, gameName, needEnd);
    const std::string packaged = GetStreamAssetPath(gameName, needEnd);
    if (ShellHost::Get().gameModel() != GameModel::Remote) return packaged;

    const std::string installed = GetPersistentAssetPath(gameName, true);
    Debugger::Log("GetDeviceResPath - gameName: " + gameName + ", persistentPath: " + installed +
                  ", streamingPath: " + packaged);
    if (HoldsBundles(files::FolderOf(installed))) return installed;
    Debugger::Log("GetDeviceResPath - using the packaged folder: " + packaged);
    return packaged;
}

void GamePath::CreateCoachFiles() {
    OVERRIDABLE_STATIC(CreateCoachFiles);
    files::CreateFolders(m_szSavePathTemp());
}

void GamePath::DeleteCoachFiles(const std::string& gameName, bool isDG) {
    OVERRIDABLE_STATIC(DeleteCoachFiles, gameName, isDG);
    DeleteDirectory(files::JoinUnder(m_szSavePathTemp(), gameName));
}

void GamePath::ReplaceCoachtoLocal(const std::string& gameName, const std::function<void()>& callBack) {
    OVERRIDABLE_STATIC(ReplaceCoachtoLocal, gameName, callBack);
    const std::string staged = files::JoinUnder(m_szSavePathTemp(), gameName);
    if (files::IsFolder(staged)) files::CopyTree(staged, files::JoinUnder(GetPersistentPath(), gameName));
}

void GamePath::DeleteDirectory(const std::string& path) {
    OVERRIDABLE_STATIC(DeleteDirectory, path);
    if (files::IsFolder(path)) files::Remove(path);
}

}  // namespace QX::Framework
