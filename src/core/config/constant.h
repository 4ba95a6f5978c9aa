#pragma once

#include <string>

#include "core/config/settings.h"

/// The build's configuration. Start-up overwrites some of it, so read it at the time of use.
class Constant {
public:
    enum class SERVERMODE { DEVELOP = 1, TEST = 2, ONLINE = 3 };
    static constexpr SERVERMODE DEV_MODEL = SERVERMODE::ONLINE;

    static inline std::string MainGameName = "Tovrel";
    static inline std::string HallGameName = "Hall";
    static inline std::string MJGameName = "MJ";
    static inline std::string VessikGameName = "Vessik";
    static inline int KIND_ID = 635;
    static inline int UNIONID = 999;
    static inline int SITEID = 635;
    static inline std::string UpdateChannel;
    static inline int APP_ID = 100067;
    static inline bool ISINPLIMBO = false;
    static inline std::string LUAFolder = "ScriptLua";

    // Names for settings. The two secrets must never reach the log.
    static inline std::string& App_Secert = Settings::Current().webService.appSecret;
    static inline const std::string& WEB_AppKey = Settings::Current().webService.appKey;
    static inline const std::string& WEB_Url_Realse = Settings::Current().webService.url;
    static inline const std::string& WEB_Url_Test = Settings::Current().webService.testUrl;
    static inline const std::string& WEB_Url_Debug = Settings::Current().webService.developmentUrl;
    static inline const std::string& AssemblyPathName = Settings::Current().codePatch.fileName;
    static inline const std::string& SERVER_PATH = Settings::Current().update.production;
    static inline const std::string& SERVER_PATH_TEST = Settings::Current().update.test;
    static inline const std::string& SERVER_PATH_DEBUG = Settings::Current().update.development;
    static inline const std::string& temp_path1 = Settings::Current().update.contentServer;
    static inline const std::string& temp_path2 = Settings::Current().update.desktopServer;
    static inline const std::string& temp_path3 = Settings::Current().update.browserRelease;

    static constexpr const char* SDK_ResUpdatecChannels = "ResUpdatecChannels";
    static constexpr const char* SDK_UpdateChannelID = "UpdateChannelID";
    static constexpr const char* SDK_ResUpdateClientChId = "ResUpdateClientChId";
    static constexpr const char* SDK_OpenResUpdate = "OpenResUpdate";
    static constexpr const char* SDK_UmengChannel = "UMENG_CHANNEL";

    static constexpr const char* CODE = "1";
    static constexpr const char* RESVERSION = "100";
    static constexpr const char* RESCODE = "1";

    static constexpr const char* XML_UNPACK = "unpack.xml";
    static constexpr const char* XML_RESULTS = "Results";
    static constexpr const char* XML_RESULT = "Result";
    static constexpr const char* XML_ITEMS = "Items";
    static constexpr const char* XML_VERSION = "version";
    static constexpr const char* XML_CODE = "code";
    static constexpr const char* XML_RESCODE = "rescode";
    static constexpr const char* XML_GAMEID = "gameid";
    static constexpr const char* XML_FORCE_RESCODE = "minupdaterescode";
    static constexpr const char* XML_AUTO_SIZE = "autodownloadsize";
    static constexpr const char* XML_TIMESTAMP = "timestamp";
    static constexpr const char* XML_REQHALLMINVER = "reqhallminversion";
    static constexpr const char* XML_ITEM = "Item";
    static constexpr const char* XML_ITEM_MODULENAME = "modulename";
    static constexpr const char* XML_ITEM_ID = "id";
    static constexpr const char* XML_ITEM_SIZE = "size";
    static constexpr const char* XML_ITEM_FILEMD5 = "filemd5";
    static constexpr const char* XML_ITEM_FILENAME = "filename";
    static constexpr const char* XML_ITEM_FILEPATH = "filepath";

    static constexpr const char* OBJ_CanvasMain = "CanvasMain";
    static constexpr const char* OBJ_PanelBg = "PanelBg";
    static constexpr const char* c_sConnectWebError = "请求数据失败，请检查网络连接或稍后再试！";

    static constexpr const char* Socket_ReciveGameByteMessage = "Socket_ReciveGameByteMessage";
    static constexpr const char* Socket_ReciveGameSplitMessage = "Socket_ReciveGameSplitMessage";
    static constexpr const char* Socket_ReciveSocketMessage = "Socket_ReciveSocketMessage";
};
