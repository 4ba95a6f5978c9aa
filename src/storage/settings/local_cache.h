#pragma once

#include <functional>
#include <mutex>
#include <optional>

#include "runtime/scene/component.h"
#include "storage/ciphers/block_cipher.h"

class INIParser;

/// What the two settings caches share: files in the data folder that go by a type number, each holding either one
/// text or numbered settings, enciphered with the DES text cipher. A value that cannot be enciphered is logged and
/// not stored. Only the component that became `instance` has a folder; any other throws.
template <class Self, class FileType>
class LocalCache : public runtime::Component {
public:
    using Text = std::optional<std::string>;

    /// The first that was created.
    static inline runtime::Ref<Self> instance;

    /// "" for a file that is missing or does not decipher.
    std::string ReadFile(FileType emFileType, bool bDecode = true);
    /// Always replaces the file: `bAppend` has no effect. A failure is logged.
    void SaveToFile(FileType emFileType, const Text& sText, bool bEncrypt = true, bool bAppend = false);
    void DeleteFile(FileType emFileType);

    std::string GetFileName(FileType emFileType) const;
    std::string GetFilePath(FileType emFileType) const;

protected:
    void OnCreate() override;

    /// These three create a missing file, and throw when the file system fails.
    bool HasSetting(FileType file, const std::string& key);
    void SaveSetting(FileType file, const std::string& key, const Text& value);
    /// The fallback is deciphered like a stored value, so a plain one reads as "".
    std::string ReadSetting(FileType file, const std::string& key, const std::string& fallback);

    static int IntOr(const std::string& text, int fallback);
    static bool BoolOr(const std::string& text, bool fallback);
    static float FloatOr(const std::string& text, float fallback);

private:
    static constexpr const char* c_sDefultSection = "section_1";
    static constexpr const char* c_sKeyBase = "key_";

    const std::string& Folder() const;
    Text Encipher(FileType file, const Text& plain) const;
    static std::string Decipher(const std::string& enciphered);
    /// Opens the file, uses it and closes it as one step.
    void WithParser(FileType file, const std::function<void(INIParser&)>& use);

    static inline std::shared_ptr<INIParser> s_IniParser;
    static inline std::recursive_mutex s_Inilock;

    std::string m_sDataPath;
};

/// The scripts' settings cache, on "Main". It also keeps the consent flag of the privacy screens.
class LocalCacheLuaCtr final : public LocalCache<LocalCacheLuaCtr, int> {
public:
    static const runtime::Description description;

    LocalCacheLuaCtr();

    /// Throws for a start of a name that would lead out of the data folder.
    static void SetFileBaseName(const std::string& fileName);
    /// Values that were stored under another key read as "".
    static void SetEncryptKey(const std::string& encryptKey, CipherMode cipherMode, PaddingMode paddingMode);

    bool IsKeyExistPrefs(int fileType, int key);
    void SaveToPrefs(int fileType, int key, const Text& sValue);
    /// For a missing key, `sDefult` is deciphered too: a plain default reads as "".
    std::string ReadPrefs(int fileType, int key, const std::string& sDefult = "");
    std::string ReadPrefs(int fileType, const std::string& key, const std::string& sDefult = "");
    /// Always "".
    std::string ReadPrefs(const std::string& fileType, int key, const std::string& sDefult = "");
    int ReadIntFromPrefs(int fileType, int key, int nDefult = 0);
    /// The value must be "true" or "false", in any case.
    bool ReadBoolFromPrefs(int fileType, int key, bool bDefult = false);
    float ReadFloatFromPrefs(int fileType, int key, float fDefult = 0);

private:
    friend LocalCache;

    static inline std::string c_sFileBaseName = "LocalCacheLua_";
    /// Nothing stands for the deployment's cache key.
    static inline Text c_sEncryptKey;
    static inline CipherMode c_CipherMode = CipherMode::ECB;
    static inline PaddingMode c_PaddingMode = PaddingMode::PKCS7;
};

struct ClientVersionCacheDataItem {
    static const runtime::Description description;

    ClientVersionCacheDataItem();
    ClientVersionCacheDataItem(int version, std::string news);

    int Version = 0;
    std::string News;
};

struct ClientVersionData {
    static const runtime::Description description;

    ClientVersionData();
    ClientVersionData(int localVersion, std::optional<std::vector<ClientVersionCacheDataItem>> dataList);

    /// The version that was saved last.
    int LocalVersion = 0;
    /// Highest version first.
    std::optional<std::vector<ClientVersionCacheDataItem>> DataList;
};

/// The files of `LocalCacheCtr`.
enum class LocalCacheFile { Prefs = 0, ResVersion = 1, PropVersion = 2, ClientVersion = 3, ChannelID = 4 };

/// The older settings cache, with fixed files and keys. It also keeps the notes of the latest client versions.
class LocalCacheCtr final : public LocalCache<LocalCacheCtr, LocalCacheFile> {
public:
    using EmFileType = LocalCacheFile;

    /// The numbers are stored in the file.
    enum class EmPrefsKey {
        Accounts = 0,
        UserAccount = 1,
        UserPwd = 2,
        IsMusicMute = 3,
        IsEffectMute = 4,
        Width = 5,
        Height = 6,
        FileNames = 7,
        IP = 8,
        IPInput = 9,
        QuickLoginAccount = 10,
        QuickLoginPwd = 11,
        QuickLoginSMSSendSuc = 12,
        LastLoginTime = 13,
        ThisLoginTime = 14,
        LastOpenTime = 15,
        ThisOpenTime = 16,
        LoginNoticeNoTip = 19,
        NoticeNeedTip = 20,
        AppVersion = 21,
        TeHuiLastShowedTime = 22,
        YuLeiRateTip = 23,
        MeiRiLiBaoLastShowedTime = 24,
        PropAutoTip = 25,
        TipActivityLastShowedTime = 26,
        SmallGameBtnTip = 27,
        RuiGouBtnDot = 28,
        YuanXiaoBtnDot = 29,
        QiRiLiBaoLastShowedTime = 30,
        TeHuiLiBaoLastShowedTime = 31,
        YueKaGuiZuLiBaoLastShowedTime = 32,
        PlayerAutoFireLeftShowTime = 33,
    };

    static const runtime::Description description;

    LocalCacheCtr();

    /// Like those of `LocalCacheLuaCtr`, on the file `Prefs`.
    bool IsKeyExistPrefs(EmPrefsKey key);
    void SaveToPrefs(EmPrefsKey key, const Text& sValue);
    std::string ReadPrefs(EmPrefsKey key, const std::string& sDefult = "");
    int ReadIntFromPrefs(EmPrefsKey key, int nDefult = 0);
    bool ReadBoolFromPrefs(EmPrefsKey key, bool bDefult = false);
    float ReadFloatFromPrefs(EmPrefsKey key, float fDefult = 0);

    /// Adds to the notes held in memory, so the stored ones survive only if they have been read. A failure is logged.
    void SaveClientVersion(int nVersion, const std::string& sNews);
    ClientVersionData ReadClientVersion();
    /// Nothing for ""; a record without a list for a text that is not its JSON.
    std::optional<ClientVersionData> ReadClientCacheData(const std::string& sText);

private:
    friend LocalCache;

    static constexpr const char* c_sFileBaseName = "Local_";
    /// Always the deployment's cache key.
    static inline const Text c_sEncryptKey;
    static constexpr CipherMode c_CipherMode = CipherMode::ECB;
    static constexpr PaddingMode c_PaddingMode = PaddingMode::PKCS7;
    static constexpr size_t m_nClientVersionCacheDataMaxLength = 5;

    ClientVersionData m_ClientVersionData;
};
