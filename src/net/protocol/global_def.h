#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/base/object.h"

/// A record's inline array. Its image takes the first `count` items, or zeros when there is no array at all;
/// too few items are an error.
template <class Items, size_t count>
struct FixedArray {
    std::optional<Items> items;
};

template <size_t count>
using FixedBytes = FixedArray<std::string, count>;

/// The vocabulary of the game-server protocol. record_layout.cpp has the records' byte layouts; their texts are GBK.
class GlobalDef final : public runtime::Object {
public:
    using ByteMap = std::array<uint8_t, 256>;

    struct CMD_Info;
    struct CMD_Command;
    struct CMD_Head;
    struct CMD_SubGameHead;
    struct TagGameType;
    struct TagGameKind;
    struct tagUserScore;
    struct tagUserStatus;
    struct TagUserData;

    GlobalDef();

    /// The cipher's constants, from the settings. The two tables are made on first use, and throw when there is none.
    static uint32_t g_dwPacketKey();
    static uint64_t g_u64BlowFishKey();
    static const ByteMap& g_SendByteMap();
    static const ByteMap& g_RecvByteMap();

    /// The effect of each winning hand, by the number of its pattern; "" for none.
    static const std::array<std::string, 65> FX_HuArray;

    // The framings.
    static constexpr char16_t VERSION = 99;
    static constexpr char16_t ENCRYPT = 104;
    static constexpr int32_t SOCKET_VER = 69;
    static constexpr int32_t SOCKET_BUFFER = 4096;
    static constexpr int32_t SOCKET_PACKET = 4000;
    static constexpr int32_t SOCKET_RECV_BUFFER = 40960;

    // The connection's own control messages.
    static constexpr uint16_t MDM_KN_COMMAND = 0;
    static constexpr uint16_t SUB_KN_DETECT_SOCKET = 10;
    static constexpr uint16_t SUB_KN_SHUT_DOWN_SOCKET = 11;

    // Mahjong actions (bits).
    static constexpr uint8_t WIK_NULL = 0;
    static constexpr uint8_t WIK_LEFT = 1;
    static constexpr uint8_t WIK_CENTER = 2;
    static constexpr uint8_t WIK_RIGHT = 4;
    static constexpr uint8_t WIK_PENG = 8;
    static constexpr uint8_t WIK_GANG = 16;
    static constexpr uint8_t WIK_LISTEN = 32;
    static constexpr uint8_t WIK_CHI_HU = 64;
    static constexpr uint8_t WIK_ZI_MO = 128;

    // Kong kinds.
    static constexpr uint8_t GANG_FLAG_NULL = 0;
    static constexpr uint8_t GANG_FLAG_NOMAL = 1;
    static constexpr uint8_t GANG_FLAG_AN = 2;
    static constexpr uint8_t GANG_FLAG_BU = 3;

    // Effect and sound names.
    static constexpr const char* FX_CHI = "FX_Chi";
    static constexpr const char* FX_PENG = "FX_Peng";
    static constexpr const char* FX_GANG = "FX_Gang";
    static constexpr const char* FX_TING = "FX_Ting";
    static constexpr const char* FX_HU = "FX_Hu";
    static constexpr const char* FX_ZIMO = "FX_ZiMo";
    static constexpr const char* FX_LIUJU = "FX_LiuJu";
    static constexpr const char* FX_GuoHu = "FX_GuoHu";
    static constexpr const char* SFX_HU_A = "SFX_HuCard1";
    static constexpr const char* SFX_HU_B = "SFX_HuCard2";
    static constexpr const char* SFX_PENG = "SFX_Peng";
    static constexpr const char* SFX_FANG = "SFX_FangKuang";
    static constexpr const char* FXZ_PENG = "FXZ_Peng";
    static constexpr const char* FXZ_HU = "FXZ_Hu";
    static constexpr const char* SFX_LIGHT = "SFX_Lightning";
    static constexpr const char* TIP_STONE = "Stone";
    static constexpr const char* UI_BJ = "UI_BaoJing";
    static constexpr const char* FX_Rain = "FX_Rain";
    static constexpr const char* FX_Wind = "FX_Wind";
    static constexpr const char* FX_YI_PAO_DUO_XIANG = "FX_YiPaoDuoXiang";
    static constexpr const char* FX_HAI_DI_LAO_YUE = "FX_HaiDiLaoYue";
    static constexpr const char* FX_HAI_DI_LAO_YUE_DI = "FX_HaiDiLaoYueDi";

    // Effect ids.
    static constexpr int32_t EFFECT_YI_PAO_DUO_XIANG = 100001;
    static constexpr int32_t EFFECT_HAI_DI_LAO_YUE = 100002;

    // Counts and limits.
    static constexpr int32_t LESS_CONNECT_COUNT = 50;
    static constexpr int32_t MAX_CHAIR = 100;
    static constexpr int32_t MAX_CHAIR_NORMAL = 8;
    static constexpr int32_t MAX_ANDROID = 160;
    static constexpr int32_t MAX_CHAT_LEN = 1024;
    static constexpr int32_t LIMIT_CHAT_TIMES = 1200;
    static constexpr int32_t TOPINFO_REFURBISH = 10;
    static constexpr int32_t TOPINFO_MAX = 50;
    static constexpr int32_t SHARE_REWARD_MAX = 10;
    static constexpr int32_t NEW_PLAYER_REWARD_MAX = 10;
    static constexpr int32_t MAX_FESTIVAL_SIGN_REWARD_COUNT = 7;
    static constexpr int32_t MAX_FISH_GAMELEVEL = 25;
    static constexpr int32_t MAX_GOLDEN_RAFFLE_STEP_COUNT = 8;
    static constexpr int32_t MAX_GOLDEN_RAFFLE_STEP_REWARD_COUNT = 9;
    static constexpr int32_t MAX_FRESHER_QIRI_LIBAO_COUNT = 15;
    static constexpr int32_t MAX_FRESHER_QIRI_LIBAO_REWARD_COUNT = 4;
    static constexpr int32_t PROPERTY_COUNT_EX = 15;

    // Server connection limits.
    static constexpr int32_t LOGON_CHANG_CONNECT = 10240;
    static constexpr int32_t LOGON_MAX_CONNECT = 40960;
    static constexpr int32_t CENTER_MAX_CONNECT = 2048;
    static constexpr int32_t ROOMMANAGER_MAX_CONNECT = 2048;
    static constexpr int32_t RECORD_MAX_CONNECT = 2048;
    static constexpr int32_t ROOM_MAX_CONNECT = 2048;

    // Face images.
    static constexpr int32_t NORMAL_FACE_COUNT = 6;
    static constexpr int32_t LIT_FACE_WIDTH = 16;
    static constexpr int32_t LIT_FACE_HEIGHT = 16;
    static constexpr int32_t NOR_FACE_WIDTH = 32;
    static constexpr int32_t NOR_FACE_HEIGHT = 32;
    static constexpr int32_t BIG_FACE_WIDTH = 90;
    static constexpr int32_t BIG_FACE_HEIGHT = 90;

    // Server ports.
    static constexpr int32_t PORT_VIDEO_SERVER = 7600;
    static constexpr int32_t PORT_ROOMMANAGER_SERVER = 9007;
    static constexpr int32_t PORT_LOGON_SERVER = 9008;
    static constexpr int32_t PORT_CENTER_SERVER = 9009;
    static constexpr int32_t PORT_RECORD_SERVER = 9010;
    static constexpr int32_t PORT_USERMANAGER_SERVER = 9011;

    // Sentinels.
    static constexpr uint16_t INVALID_TABLE = 65535;
    static constexpr uint16_t INVALID_CHAIR = 65535;
    static constexpr uint32_t INVALID_BYTE = 255;
    static constexpr uint32_t INVALID_WORD = 65535;
    static constexpr uint32_t INVALID_DWORD = 4294967295;

    // Inter-process commands.
    static constexpr int32_t IPC_MAIN_SOCKET = 1;
    static constexpr int32_t IPC_SUB_SOCKET_SEND = 1;
    static constexpr int32_t IPC_SUB_SOCKET_RECV = 2;

    // Client systems.
    static constexpr uint8_t SYSTEM_TYPE_WINDOWS = 0;
    static constexpr uint8_t SYSTEM_TYPE_IOS = 1;
    static constexpr uint8_t SYSTEM_TYPE_ANDROID = 2;
    static constexpr uint8_t SYSTEM_TYPE_WP = 3;

    // Text lengths.
    static constexpr uint16_t TYPE_LEN = 32;
    static constexpr uint16_t KIND_LEN = 32;
    static constexpr uint16_t STATION_LEN = 32;
    static constexpr uint16_t SERVER_LEN = 32;
    static constexpr uint16_t MODULE_LEN = 32;
    static constexpr uint16_t NAME_LEN = 32;
    static constexpr uint16_t GROUP_LEN = 32;
    static constexpr uint16_t UNDER_WRITE_LEN = 64;

    // Server lists.
    static constexpr uint16_t SERVERADDR_NUM = 3;
    static constexpr uint16_t SERVERADDR_GROUP = 5;
    static constexpr uint16_t TABLE_LEVEL_COUNT = 6;
    static constexpr uint16_t TABLE_SEAKING_LEVEL_MAX = 7;
    static constexpr uint16_t PROPERTY_COUNT = 15;

    // Logon lines (bits).
    static constexpr uint16_t LOGON_LINE_10000 = 1;
    static constexpr uint16_t LOGON_LINE_10086 = 2;
    static constexpr uint16_t LOGON_LINE_10010 = 4;

    // Account kinds.
    static constexpr uint16_t ACCOUNT_TYPE_DEFAULT = 0;
    static constexpr uint16_t ACCOUNT_TYPE_VARNE = 1;

    // Genders.
    static constexpr uint16_t GENDER_NULL = 0;
    static constexpr uint16_t GENDER_BOY = 1;
    static constexpr uint16_t GENDER_GIRL = 2;

    // Game genres (bits).
    static constexpr uint16_t GAME_GENRE_SCORE = 1;
    static constexpr uint16_t GAME_GENRE_GOLD = 2;
    static constexpr uint16_t GAME_GENRE_MATCH = 4;
    static constexpr uint16_t GAME_GENRE_EDUCATE = 8;

    // Frames.
    static constexpr uint16_t NO_RIGHT_FRAME = 0;
    static constexpr uint16_t MATCH_FRAME = 1;
    static constexpr uint16_t GAME_FRAME = 2;
    static constexpr uint16_t GAMEROOM_HIDE_TYPE = 4;

    // Game list marks.
    static constexpr uint16_t GAME_ITEM_HOT = 1;
    static constexpr uint16_t GAME_ITEM_NEW = 2;
    static constexpr uint16_t GAME_ITEM_TEST = 3;
    static constexpr uint16_t GAME_ITEM_MATCH = 4;

    // Room genres (bits).
    static constexpr uint16_t GAME_GENRE_NORMAL = 0;
    static constexpr uint16_t GAME_GENRE_BWITH = 1;
    static constexpr uint16_t GAME_GENRE_DBWITH = 2;
    static constexpr uint16_t GAME_GENRE_TRANSFER = 4;

    // Match kinds.
    static constexpr uint16_t MATCH_EVERYDAY = 1;
    static constexpr uint16_t MATCH_WEEK = 2;
    static constexpr uint16_t MATCH_QUICK = 3;
    static constexpr uint16_t MATCH_ASS = 4;

    // Validation image.
    static constexpr uint16_t VALIDATE_COUNT = 4;
    static constexpr uint16_t VALIDATE_IMAGE_WIDTH = 80;
    static constexpr uint16_t VALIDATE_IMAGE_HEIGHT = 24;

    // System message kinds.
    static constexpr uint16_t SYSTEM_MSG_TYPE_LOBBY = 1;
    static constexpr uint16_t SYSTEM_MSG_TYPE_GAME = 2;
    static constexpr uint16_t SYSTEM_MSG_TYPE_ROOM = 3;
    static constexpr uint16_t SYSTEM_MSG_TYPE_PLATFROM = 4;

    // Load kinds (bits).
    static constexpr uint16_t LOAD_TYPE_NULL = 0;
    static constexpr uint16_t LOAD_TYPE_PROPERTY = 1;
    static constexpr uint16_t LOAD_TYPE_FLOWER = 2;
    static constexpr uint16_t LOAD_TYPE_BUGLE = 4;

    // Room options (bits).
    static constexpr uint16_t GAMEROOM_USER_RANDOM_SORT = 1;
    static constexpr uint16_t GAMEROOM_NOLOCK = 2;
    static constexpr uint16_t GAMEROOM_LEVEL_ONTOP = 4;
    static constexpr uint16_t GAMEROOM_CONFIG_TABLE = 8;

    // Room kinds (bits).
    static constexpr uint16_t PHONE_ROOM = 1;
    static constexpr uint16_t BIG_FISH_RECORD_ROOM = 2;
    static constexpr uint16_t Addon_Check = 4;
    static constexpr uint16_t ADDON_CHECK_TIP = 8;
    static constexpr uint16_t OUTER_ROOM = 16;
    static constexpr uint16_t ABROAD_ROOM = 32;
    static constexpr uint16_t GOLDEN_BIRD_ROOM_TYPE = 64;
    static constexpr uint16_t CHICKEN_GUN_ROOM_TYPE = 128;
    static constexpr uint16_t FISH_FESTIVAL_ROOM_TYPE = 256;
};

struct GlobalDef::CMD_Info {
    uint8_t cbVersion = 0;
    uint8_t cbCheckCode = 0;
    uint16_t wPacketSize = 0;
};

struct GlobalDef::CMD_Command {
    uint16_t wMainCmdID = 0;
    uint16_t wSubCmdID = 0;
};

struct GlobalDef::CMD_Head {
    CMD_Info CmdInfo;
    CMD_Command CommandInfo;
};

// The framings and the cipher copy these heads to and from memory whole, so their memory must be their image.
static_assert(offsetof(GlobalDef::CMD_Info, cbCheckCode) == 1 && offsetof(GlobalDef::CMD_Info, wPacketSize) == 2);
static_assert(offsetof(GlobalDef::CMD_Command, wSubCmdID) == 2 && offsetof(GlobalDef::CMD_Head, CommandInfo) == 4);
static_assert(sizeof(GlobalDef::CMD_Head) == 8 && std::has_unique_object_representations_v<GlobalDef::CMD_Head>);

struct GlobalDef::CMD_SubGameHead {
    uint32_t dwUserID = 0;
    uint16_t wServerID = 0;
};

struct GlobalDef::TagGameType {
    uint16_t wSortID = 0;
    uint16_t wTypeID = 0;
    FixedBytes<32> szTypeName;
};

struct GlobalDef::TagGameKind {
    uint8_t bHotGame = 0;
    uint16_t wSortID = 0;
    uint16_t wTypeID = 0;
    uint16_t wKindID = 0;
    uint16_t wChannelID = 0;
    uint16_t wRoomListType = 0;
    uint32_t dwMaxVersion = 0;
    uint32_t dwOnLineCount = 0;
    uint32_t dwMinGoldShowGame = 0;
    FixedBytes<32> szKindName;
    FixedBytes<32> szProcessName;
};

struct GlobalDef::tagUserScore {
    int64_t lScore = 0;
    int64_t lScoreCatchFish = 0;
    int64_t lScoreCatchFishTemp = 0;
    int64_t lGameGold = 0;
    int64_t lInsureScore = 0;
    uint32_t dwLevelScore = 0;
    int32_t lWinCount = 0;
    int32_t lLostCount = 0;
    int32_t lDrawCount = 0;
    int32_t lFleeCount = 0;
    int32_t lExperience = 0;
    int32_t lEverydayTask = 0;
    int32_t lToDayWinCount = 0;
    int32_t lToDayLostCount = 0;
    int32_t lToDayDrawCount = 0;
    int32_t lToDayFleeCount = 0;
    int32_t lGoldEgg = 0;
    int32_t lMatchProve = 0;
    uint16_t wSortID = 0;
};

struct GlobalDef::tagUserStatus {
    uint16_t wTableID = 0;
    uint16_t wChairID = 0;
    uint8_t cbUserStatus = 0;
    uint8_t cbUserStatusEx = 0;
    uint16_t wTeamID = 0;
};

struct GlobalDef::TagUserData {
    uint8_t cbGender = 0;
    uint16_t wFaceID = 0;
    uint32_t dwCustomFaceVer = 0;
    uint32_t dwUserID = 0;
    uint32_t dwGroupID = 0;
    uint32_t dwGameID = 0;
    uint32_t dwUserRight = 0;
    uint8_t cbMemberOrder = 0;
    int32_t lLoveliness = 0;
    FixedBytes<32> szName;
    FixedBytes<32> szNickName;
    FixedBytes<32> szGroupName;
    FixedBytes<64> szUnderWrite;
    int64_t lInsureScore = 0;
    int64_t lGameGold = 0;
    int64_t lScore = 0;
    int64_t lScoreCatchFish = 0;
    int32_t lWinCount = 0;
    int32_t lLostCount = 0;
    int32_t lDrawCount = 0;
    int32_t lFleeCount = 0;
    int32_t lExperience = 0;
    int32_t lEverydayTask = 0;
    uint32_t dwLevelScore = 0;
    int32_t lGoldEgg = 0;
    int32_t lMatchProve = 0;
    uint16_t wTeamID = 0;
    uint16_t wSortID = 0;
    uint16_t wTableID = 0;
    uint16_t wChairID = 0;
    uint8_t cbUserStatus = 0;
    uint8_t cbUserStatusEx = 0;
    uint8_t cbMasterOrder = 0;
    uint32_t dwMasterRight = 0;
    uint8_t cbCompanion = 0;
    FixedArray<std::vector<uint32_t>, 15> dwPropResidualTime;
    int32_t lToDayWinCount = 0;
    int32_t lToDayLostCount = 0;
    int32_t lToDayDrawCount = 0;
    int32_t lToDayFleeCount = 0;
    int32_t nMissionID = 0;
    int32_t lGameLevel = 0;
    int32_t lGunLockLevel = 0;
    int32_t nVipMonth = 0;
    int32_t nVipOrder = 0;
    double dVipEndTime = 0;
    int64_t lLevelUpValue = 0;
    int32_t lGetReliefGoldTimes = 0;
    int32_t lMaxGetReliefGoldTimes = 0;
    int32_t nVip2 = 0;
    int64_t nVip2Experience = 0;
    int64_t lDiamond = 0;
};

struct CMD_Plaza final : runtime::Object {
    CMD_Plaza();
    static constexpr int32_t SOCKET_STATUS_IDLE = 0;
};

struct GlobalFrame final : runtime::Object {
    GlobalFrame();
    static constexpr int32_t MDM_GF_GAME = 1100;
};

/// The suits of cards.
struct CBSUIT {
    struct AsuitClass {
        AsuitClass();

        uint8_t cbNone = 0;
        uint8_t cbFang = 0;
        uint8_t cbMei = 0;
        uint8_t cbHong = 0;
        uint8_t cbHei = 0;
        uint8_t cbBlack = 0;
        uint8_t cbRed = 0;
        uint8_t cbX = 0;
    };

    CBSUIT();

    int32_t cbSuit = 0;
};

/// A pattern of cards.
struct UPTClass {
    struct AuPtClass {
        AuPtClass();

        uint8_t cbType = 0;
        uint8_t cbPaiCount = 0;
        uint8_t cbUnitCount = 0;
        uint8_t cbLzCount = 0;
        uint8_t cbMaxLogicValue = 0;
        uint8_t cbReserved = 0;
    };

    UPTClass();

    uint32_t Value = 0;
    AuPtClass tVal;
};
