#pragma once

#include <functional>
#include <string>

#include "core/config/xml_file_info.h"

namespace QX::Framework {

/// Throws `std::invalid_argument` for a module's name that would lead out of the folder of the modules. A module may
/// be nested, as "A/B".
void CheckModuleStaysInside(const std::string& name);

/// Composes the locations of module files. Every path is worked out anew, from the settings of the moment.
class GamePath {
public:
    /// The release folder on the update server; set by the update check.
    static inline std::string m_szOnLinefolder;
    static inline std::string m_szUpdatefolder = "main_game_update_560_3d";
    static inline std::string m_szOtherGameOnLinefolder = "android_164_821_1";
    /// The update server's base address; set by the channel set-up.
    static inline std::string m_szUrlCheck;

    /// The manifest's file name.
    static std::string SZ_UPDATE_XML();
    /// The platform folder of the package, the same on every platform.
    static std::string m_szPlatformTAG();
    /// The root of the staging folders.
    static std::string m_szSavePathTemp();

    // The installed modules.
    static std::string GetPersistentPath();
    static std::string GetPersistentAssetDir(const std::string& gameName);
    static std::string GetPersistentAssetPath(const std::string& gameName, bool needEnd);
    static std::string GetPersistentXml(const std::string& gameName);

    // The packaged modules, as local addresses.
    static std::string GetLocalStreamAssetPath();
    static std::string GetStreamAssetPath(const std::string& gameName, bool needEnd);
    static std::string GetLocalXmlPathIn(const std::string& gameName);
    static std::string GetLocalXmlLoadingPathIn(const std::string& gameName);
    static std::string GetLocalResConfigPathIn(const std::string& gameName);

    // The update server. A file name begins with "/".
    static std::string GetWebAssetPath();
    static std::string GetWebXmlPath(const std::string& gameName);
    static std::string GetWebFilePath(const std::string& gameName, const std::string& filename);
    static std::string GetOtherGameWebXmlPath(const std::string& gameName);
    static std::string GetOtherGameWebFilePath(const std::string& gameName, const std::string& filename);

    // Where downloads wait to be installed.
    static std::string GetTempPath(const std::string& gameName);
    static std::string GetTempPathXml(const std::string& gameName);
    static std::string GetTempFilePath(const XMLFileInfo& info);
    static std::string GetTempFilePath(const std::string& game, const std::string& file);

    /// The root of the script files in the present script mode.
    static std::string DeviceLuaPath();
    /// The installed folder (always with its "/") when downloads are in use and it holds a bundle, else the packaged
    /// one.
    static std::string GetDeviceResPath(const std::string& gameName, bool needEnd);

    // These pass file errors on, and refuse a module name that leads out of its folder.
    static void CreateCoachFiles();
    /// Deletes a module's staging folder; `isDG` has no effect.
    static void DeleteCoachFiles(const std::string& gameName, bool isDG);
    /// Copies a module's staging folder, if it has one, over the installed one. `callBack` is not used.
    static void ReplaceCoachtoLocal(const std::string& gameName, const std::function<void()>& callBack);

private:
    static void DeleteDirectory(const std::string& path);
};

}  // namespace QX::Framework
