#pragma once

#include <string>

/// Application constants, paths under the data folder and the packaged one, and the state of the network.
class AppConst {
public:
    static constexpr const char* AppName = "quorvanhelde";
    static constexpr const char* CompanyName = "zrqv";
    static constexpr const char* GameConfig = "game_config.txt";
    static constexpr const char* HotfixFileName = "hotfix_ver.txt";
    static constexpr const char* HotfixActFileName = "hotifix_act_ver";
    static constexpr bool IsHotModel = true;

    static inline std::string AmsUrl, SerLoginIP, SerLoginPort;

    // Each is worked out on its first use.
    static std::string LocalDataPath();
    static std::string streamingPath();
    static std::string HotfixDir();
    static std::string StreamingResDir();
    static std::string LocalDownPath();
    static std::string LocalSandBoxResPath();
    static std::string LocalActivityResPath();
    static std::string LocalGameNoticeImgPath();

    static bool IsNetworkReachable();
    static bool IsWifi();
};
