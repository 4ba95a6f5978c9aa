/*
 * Lets scripts ask where game files live, on the device or on the web, and turn JSON into lists
 * and back into text. GamePath and ReadJson are used through the class, with no instance.
 * XMLFileInfo is here so that a script can create one to pass along.
 */
#include "core/config/game_path.h"
#include "core/text/read_json.h"
#include "script/api.h"

namespace {

using namespace QX::Framework;
using script::Defaults;
using script::Select;

void Bind(script::Api& api) {
    api.Class<XMLFileInfo>().Constructor<>();

    // GetTempFilePath is bound twice under one name: a single XMLFileInfo reaches the first
    // overload and two strings the second. DeleteCoachFiles gets false and ReplaceCoachtoLocal
    // null for a last argument left out. The static properties are given no setter.
    api.Class<GamePath>("QX.Framework.GamePath")
        .StaticField("m_szOnLinefolder", &GamePath::m_szOnLinefolder)
        .StaticField("m_szUpdatefolder", &GamePath::m_szUpdatefolder)
        .StaticField("m_szOtherGameOnLinefolder", &GamePath::m_szOtherGameOnLinefolder)
        .StaticField("m_szUrlCheck", &GamePath::m_szUrlCheck)
        .StaticProperty("SZ_UPDATE_XML", &GamePath::SZ_UPDATE_XML)
        .StaticProperty("m_szPlatformTAG", &GamePath::m_szPlatformTAG)
        .StaticProperty("DeviceLuaPath", &GamePath::DeviceLuaPath)
        .Static("GetPersistentPath", &GamePath::GetPersistentPath)
        .Static("GetPersistentAssetDir", &GamePath::GetPersistentAssetDir)
        .Static("GetPersistentAssetPath", &GamePath::GetPersistentAssetPath)
        .Static("GetPersistentXml", &GamePath::GetPersistentXml)
        .Static("GetLocalStreamAssetPath", &GamePath::GetLocalStreamAssetPath)
        .Static("GetStreamAssetPath", &GamePath::GetStreamAssetPath)
        .Static("GetLocalXmlPathIn", &GamePath::GetLocalXmlPathIn)
        .Static("GetLocalXmlLoadingPathIn", &GamePath::GetLocalXmlLoadingPathIn)
        .Static("GetLocalResConfigPathIn", &GamePath::GetLocalResConfigPathIn)
        .Static("GetWebAssetPath", &GamePath::GetWebAssetPath)
        .Static("GetWebXmlPath", &GamePath::GetWebXmlPath)
        .Static("GetWebFilePath", &GamePath::GetWebFilePath)
        .Static("GetOtherGameWebXmlPath", &GamePath::GetOtherGameWebXmlPath)
        .Static("GetOtherGameWebFilePath", &GamePath::GetOtherGameWebFilePath)
        .Static("GetTempPath", &GamePath::GetTempPath)
        .Static("GetTempPathXml", &GamePath::GetTempPathXml)
        .Static("GetDeviceResPath", &GamePath::GetDeviceResPath)
        .Static("CreateCoachFiles", &GamePath::CreateCoachFiles)
        .Static("GetTempFilePath", Select<const XMLFileInfo&>(&GamePath::GetTempFilePath))
        .Static("GetTempFilePath", Select<const std::string&, const std::string&>(&GamePath::GetTempFilePath))
        .Static("DeleteCoachFiles", &GamePath::DeleteCoachFiles, Defaults(false))
        .Static("ReplaceCoachtoLocal", &GamePath::ReplaceCoachtoLocal, Defaults(nullptr));

    // ReadListInt may be called without its last argument, which is then null.
    api.Class<ReadJson>("ReadJson")
        .Static("ReadListInt", &ReadJson::ReadListInt, Defaults(nullptr))
        .Static("ToJsonStr", &ReadJson::ToJsonStr);
}

// Nothing refers to this object by name, so a linker may drop the whole file if it is put in a
// static library, and its classes would then be missing from scripts without a build error.
const script::Binding binding(Bind);

}  // namespace
