#include "storage/settings/local_cache.h"

#include <algorithm>

#include "core/logging/debugger.h"
#include "core/text/numbers.h"
#include "core/text/read_json.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "runtime/loop/application.h"
#include "script/override.h"
#include "storage/ciphers/des_help.h"
#include "storage/files/file_utils.h"
#include "storage/settings/ini_parser.h"

using runtime::Describe;

namespace {

using Notes = std::vector<ClientVersionCacheDataItem>;

template <class Number>
std::string Decimal(Number number) {
    return std::to_string(static_cast<int>(number));
}

const std::string& KeyOrDefault(const std::optional<std::string>& key) {
    return key ? *key : Settings::Current().keys.cache;
}

Notes WithNote(Notes notes, int version, const std::string& news, size_t most) {
    if (std::ranges::count(notes, version, &ClientVersionCacheDataItem::Version) == 0) notes.push_back({version, news});
    for (ClientVersionCacheDataItem& note : notes) {
        if (note.Version == version) note.News = news;
    }
    std::ranges::sort(notes, std::greater(), &ClientVersionCacheDataItem::Version);
    notes.resize(std::min(notes.size(), most));
    return notes;
}

}  // namespace

template <class Self, class FileType>
void LocalCache<Self, FileType>::OnCreate() {
    OVERRIDABLE(OnCreate);
    if (instance) return;
    instance = static_cast<Self*>(this);
    m_sDataPath = runtime::Application::dataFolder();
}

template <class Self, class FileType>
std::string LocalCache<Self, FileType>::ReadFile(FileType emFileType, bool bDecode) {
    OVERRIDABLE(ReadFile, emFileType, bDecode);
    const std::string text = FileUtils::ReadFile(Folder(), GetFileName(emFileType));
    return bDecode ? Decipher(text) : text;
}

template <class Self, class FileType>
void LocalCache<Self, FileType>::SaveToFile(FileType emFileType, const Text& sText, bool bEncrypt, bool bAppend) {
    OVERRIDABLE(SaveToFile, emFileType, sText, bEncrypt, bAppend);
    const Text content = bEncrypt ? Encipher(emFileType, sText) : sText.value_or("");
    if (content) FileUtils::CreateFile(Folder(), GetFileName(emFileType), *content, bAppend);
}

template <class Self, class FileType>
void LocalCache<Self, FileType>::DeleteFile(FileType emFileType) {
    OVERRIDABLE(DeleteFile, emFileType);
    FileUtils::DeleteFile(Folder(), GetFileName(emFileType));
}

template <class Self, class FileType>
std::string LocalCache<Self, FileType>::GetFileName(FileType emFileType) const {
    OVERRIDABLE(GetFileName, emFileType);
    return Self::c_sFileBaseName + Decimal(emFileType);
}

template <class Self, class FileType>
std::string LocalCache<Self, FileType>::GetFilePath(FileType emFileType) const {
    OVERRIDABLE(GetFilePath, emFileType);
    return runtime::files::JoinUnder(Folder(), GetFileName(emFileType));
}

template <class Self, class FileType>
bool LocalCache<Self, FileType>::HasSetting(FileType file, const std::string& key) {
    OVERRIDABLE(HasSetting, file, key);
    bool exists = false;
    WithParser(file, [&](INIParser& parser) { exists = parser.IsKeyExists(c_sDefultSection, c_sKeyBase + key); });
    return exists;
}

template <class Self, class FileType>
void LocalCache<Self, FileType>::SaveSetting(FileType file, const std::string& key, const Text& value) {
    OVERRIDABLE(SaveSetting, file, key, value);
    const Text enciphered = Encipher(file, value);
    if (!enciphered) return;
    WithParser(file, [&](INIParser& parser) { parser.WriteValue(c_sDefultSection, c_sKeyBase + key, *enciphered); });
}

template <class Self, class FileType>
std::string LocalCache<Self, FileType>::ReadSetting(FileType file, const std::string& key,
                                                    const std::string& fallback) {
    OVERRIDABLE(ReadSetting, file, key, fallback);
    Text stored;
    WithParser(file, [&](INIParser& parser) {
        stored = parser.ReadStringValue(c_sDefultSection, c_sKeyBase + key, fallback);
    });
    return Decipher(stored.value_or(""));
}

template <class Self, class FileType>
int LocalCache<Self, FileType>::IntOr(const std::string& text, int fallback) {
    OVERRIDABLE_STATIC(IntOr, text, fallback);
    return runtime::ParseInt32(text).value_or(fallback);
}

template <class Self, class FileType>
bool LocalCache<Self, FileType>::BoolOr(const std::string& text, bool fallback) {
    OVERRIDABLE_STATIC(BoolOr, text, fallback);
    const std::string word = runtime::ToLower(runtime::Trim(text));
    return word == "true" || (word != "false" && fallback);
}

template <class Self, class FileType>
float LocalCache<Self, FileType>::FloatOr(const std::string& text, float fallback) {
    OVERRIDABLE_STATIC(FloatOr, text, fallback);
    return static_cast<float>(numbers::ParseDecimal(text).value_or(fallback));
}

template <class Self, class FileType>
const std::string& LocalCache<Self, FileType>::Folder() const {
    OVERRIDABLE(Folder);
    if (m_sDataPath.empty()) throw std::logic_error("this cache is not the instance");
    return m_sDataPath;
}

template <class Self, class FileType>
auto LocalCache<Self, FileType>::Encipher(FileType file, const Text& plain) const -> Text {
    OVERRIDABLE(Encipher, file, plain);
    std::string enciphered =
        DESHelp::Encrypt(plain, KeyOrDefault(Self::c_sEncryptKey), Self::c_CipherMode, Self::c_PaddingMode);
    // "" is how the cipher fails, but also what two of the paddings make of an empty text.
    const bool padsNothing = Self::c_PaddingMode == PaddingMode::None || Self::c_PaddingMode == PaddingMode::Zeros;
    if (!enciphered.empty() || (plain == "" && padsNothing)) return enciphered;
    Debugger::LogError(GetFileName(file) + ": the value cannot be enciphered and is not saved");
    return std::nullopt;
}

template <class Self, class FileType>
std::string LocalCache<Self, FileType>::Decipher(const std::string& enciphered) {
    OVERRIDABLE_STATIC(Decipher, enciphered);
    return DESHelp::Decipher(enciphered, KeyOrDefault(Self::c_sEncryptKey), Self::c_CipherMode, Self::c_PaddingMode);
}

template <class Self, class FileType>
void LocalCache<Self, FileType>::WithParser(FileType file, const std::function<void(INIParser&)>& use) {
    OVERRIDABLE(WithParser, file, use);
    const std::lock_guard lock(s_Inilock);
    // It is put back only after a success: one that has failed to write would try again on every later read.
    const auto parser = s_IniParser ? std::move(s_IniParser) : std::make_shared<INIParser>();
    parser->OpenByPath(GetFilePath(file));
    use(*parser);
    parser->Close();
    s_IniParser = parser;
}

template class LocalCache<LocalCacheLuaCtr, int>;
template class LocalCache<LocalCacheCtr, LocalCacheFile>;

const runtime::Description LocalCacheLuaCtr::description = Describe<LocalCacheLuaCtr, Component>("LocalCacheLuaCtr");

LocalCacheLuaCtr::LocalCacheLuaCtr() { OVERRIDABLE_NEW(LocalCacheLuaCtr); }

void LocalCacheLuaCtr::SetFileBaseName(const std::string& fileName) {
    OVERRIDABLE_STATIC(SetFileBaseName, fileName);
    // The type's number follows, and only ever lengthens the last part of the name.
    if (!runtime::files::IsFreeInDataFolder(fileName + "0"))
        throw std::invalid_argument("'" + fileName +
                                    "' is not the start of a name inside the data folder that the shell leaves free");
    c_sFileBaseName = fileName;
}

void LocalCacheLuaCtr::SetEncryptKey(const std::string& encryptKey, CipherMode cipherMode, PaddingMode paddingMode) {
    OVERRIDABLE_STATIC(SetEncryptKey, encryptKey, cipherMode, paddingMode);
    c_sEncryptKey = encryptKey;
    c_CipherMode = cipherMode;
    c_PaddingMode = paddingMode;
}

bool LocalCacheLuaCtr::IsKeyExistPrefs(int fileType, int key) {
    OVERRIDABLE(IsKeyExistPrefs, fileType, key);
    return HasSetting(fileType, Decimal(key));
}

void LocalCacheLuaCtr::SaveToPrefs(int fileType, int key, const Text& sValue) {
    OVERRIDABLE(SaveToPrefs, fileType, key, sValue);
    SaveSetting(fileType, Decimal(key), sValue);
}

std::string LocalCacheLuaCtr::ReadPrefs(int fileType, int key, const std::string& sDefult) {
    OVERRIDABLE(ReadPrefs, fileType, key, sDefult);
    return ReadSetting(fileType, Decimal(key), sDefult);
}

std::string LocalCacheLuaCtr::ReadPrefs(int fileType, const std::string& key, const std::string& sDefult) {
    OVERRIDABLE(ReadPrefs, fileType, key, sDefult);
    return ReadSetting(fileType, key, sDefult);
}

std::string LocalCacheLuaCtr::ReadPrefs(const std::string& fileType, int key, const std::string& sDefult) {
    OVERRIDABLE(ReadPrefs, fileType, key, sDefult);
    return "";
}

int LocalCacheLuaCtr::ReadIntFromPrefs(int fileType, int key, int nDefult) {
    OVERRIDABLE(ReadIntFromPrefs, fileType, key, nDefult);
    return IntOr(ReadPrefs(fileType, key), nDefult);
}

bool LocalCacheLuaCtr::ReadBoolFromPrefs(int fileType, int key, bool bDefult) {
    OVERRIDABLE(ReadBoolFromPrefs, fileType, key, bDefult);
    return BoolOr(ReadPrefs(fileType, key), bDefult);
}

float LocalCacheLuaCtr::ReadFloatFromPrefs(int fileType, int key, float fDefult) {
    OVERRIDABLE(ReadFloatFromPrefs, fileType, key, fDefult);
    return FloatOr(ReadPrefs(fileType, key), fDefult);
}

const runtime::Description ClientVersionCacheDataItem::description =
    Describe<ClientVersionCacheDataItem>("ClientVersionCacheDataItem")
        .Field("Version", &ClientVersionCacheDataItem::Version)
        .Field("News", &ClientVersionCacheDataItem::News);

const runtime::Description ClientVersionData::description = Describe<ClientVersionData>("ClientVersionData")
                                                                .Field("LocalVersion", &ClientVersionData::LocalVersion)
                                                                .Field("DataList", &ClientVersionData::DataList);

ClientVersionCacheDataItem::ClientVersionCacheDataItem() { OVERRIDABLE_NEW(ClientVersionCacheDataItem); }

ClientVersionCacheDataItem::ClientVersionCacheDataItem(int version, std::string news)
    : Version(version), News(std::move(news)) {
    OVERRIDABLE_NEW(ClientVersionCacheDataItem, version, News);
}

ClientVersionData::ClientVersionData() { OVERRIDABLE_NEW(ClientVersionData); }

ClientVersionData::ClientVersionData(int localVersion, std::optional<std::vector<ClientVersionCacheDataItem>> dataList)
    : LocalVersion(localVersion), DataList(std::move(dataList)) {
    OVERRIDABLE_NEW(ClientVersionData, localVersion, DataList);
}

const runtime::Description LocalCacheCtr::description = Describe<LocalCacheCtr, Component>("LocalCacheCtr");

LocalCacheCtr::LocalCacheCtr() { OVERRIDABLE_NEW(LocalCacheCtr); }

bool LocalCacheCtr::IsKeyExistPrefs(EmPrefsKey key) {
    OVERRIDABLE(IsKeyExistPrefs, key);
    return HasSetting(EmFileType::Prefs, Decimal(key));
}

void LocalCacheCtr::SaveToPrefs(EmPrefsKey key, const Text& sValue) {
    OVERRIDABLE(SaveToPrefs, key, sValue);
    SaveSetting(EmFileType::Prefs, Decimal(key), sValue);
}

std::string LocalCacheCtr::ReadPrefs(EmPrefsKey key, const std::string& sDefult) {
    OVERRIDABLE(ReadPrefs, key, sDefult);
    return ReadSetting(EmFileType::Prefs, Decimal(key), sDefult);
}

int LocalCacheCtr::ReadIntFromPrefs(EmPrefsKey key, int nDefult) {
    OVERRIDABLE(ReadIntFromPrefs, key, nDefult);
    return IntOr(ReadPrefs(key), nDefult);
}

bool LocalCacheCtr::ReadBoolFromPrefs(EmPrefsKey key, bool bDefult) {
    OVERRIDABLE(ReadBoolFromPrefs, key, bDefult);
    return BoolOr(ReadPrefs(key), bDefult);
}

float LocalCacheCtr::ReadFloatFromPrefs(EmPrefsKey key, float fDefult) {
    OVERRIDABLE(ReadFloatFromPrefs, key, fDefult);
    return FloatOr(ReadPrefs(key), fDefult);
}

void LocalCacheCtr::SaveClientVersion(int nVersion, const std::string& sNews) {
    OVERRIDABLE(SaveClientVersion, nVersion, sNews);
    const Notes held = m_ClientVersionData.DataList.value_or(Notes());
    m_ClientVersionData = {nVersion, WithNote(held, nVersion, sNews, m_nClientVersionCacheDataMaxLength)};
    try {
        const std::string json = runtime::ToJson(runtime::ToValue(m_ClientVersionData));
        Debugger::Log("LocalCacheCtrSaveClientVersion：" + json);
        SaveToFile(EmFileType::ClientVersion, json);
    } catch (const runtime::JsonError& error) {
        Debugger::LogError("LocalCacheCtrSaveClientVersion,JsonException:" + runtime::FullTextOf(error));
    } catch (const std::exception& error) {
        Debugger::LogError("LocalCacheCtrSaveClientVersion,Exception:" + runtime::FullTextOf(error));
    }
}

ClientVersionData LocalCacheCtr::ReadClientVersion() {
    OVERRIDABLE(ReadClientVersion);
    if (m_ClientVersionData.DataList && !m_ClientVersionData.DataList->empty()) return m_ClientVersionData;
    m_ClientVersionData =
        ReadClientCacheData(ReadFile(EmFileType::ClientVersion)).value_or(ClientVersionData{0, Notes()});
    return m_ClientVersionData;
}

std::optional<ClientVersionData> LocalCacheCtr::ReadClientCacheData(const std::string& sText) {
    OVERRIDABLE(ReadClientCacheData, sText);
    if (sText.empty()) return std::nullopt;
    try {
        ClientVersionData data;
        ReadJson::ReadObj(sText, data);
        return data;
    } catch (const std::exception& error) {
        Debugger::Log("LocalCacheCtr客户端版本信息出错:" + runtime::FullTextOf(error));
        DeleteFile(EmFileType::ClientVersion);
        return std::nullopt;
    }
}
