#include "storage/settings/ini_parser.h"

#include <utility>

#include "core/text/encodings.h"
#include "core/text/numbers.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "runtime/loop/application.h"
#include "script/override.h"

namespace files = runtime::files;
using runtime::DateTime;

namespace {

constexpr const char* dateForm = "MM/dd/yyyy HH:mm:ss";

std::string TextOfFile(const std::string& path) { return encodings::FromFileContent(files::Read(path)); }

/// A missing key gives a text that parses as nothing.
std::string StoredText(const INIParser& parser, const std::string& section, const std::string& key) {
    return parser.ReadStringValue(section, key, "").value_or("");
}

}  // namespace

INIParser::INIParser() { OVERRIDABLE_NEW(INIParser); }

void INIParser::OpenByPath(const std::string& path) {
    OVERRIDABLE(OpenByPath, path);
    if (!files::IsFile(path)) files::Append(path, "");
    Open(path, TextOfFile(path));
}

void INIParser::OpenByTextAsset(const runtime::TextAsset* asset) {
    OVERRIDABLE(OpenByTextAsset, asset);
    if (!asset) {
        error = 1;
        return Open(std::nullopt, "");
    }
    const std::string path = files::JoinUnderDataFolder(asset->name());
    Open(path, files::IsFile(path) ? TextOfFile(path) : asset->text());
}

void INIParser::OpenFromString(const std::string& str) {
    OVERRIDABLE(OpenFromString, str);
    Open(std::nullopt, str);
}

void INIParser::Close() {
    OVERRIDABLE(Close);
    const std::lock_guard lock(m_Lock);
    PerformFlush();
    m_FileName.reset();
    m_iniString.reset();
}

INIParser::Text INIParser::FileName() const {
    OVERRIDABLE(FileName);
    const std::lock_guard lock(m_Lock);
    return m_FileName;
}

INIParser::Text INIParser::iniString() const {
    OVERRIDABLE(iniString);
    const std::lock_guard lock(m_Lock);
    return m_iniString ? *m_iniString : Text();
}

std::string INIParser::ToString() const {
    OVERRIDABLE(ToString);
    return iniString().value_or("");
}

bool INIParser::IsSectionExists(const std::string& SectionName) const {
    OVERRIDABLE(IsSectionExists, SectionName);
    const std::lock_guard lock(m_Lock);
    return m_Sections.Find(SectionName) != nullptr;
}

bool INIParser::IsKeyExists(const std::string& SectionName, const std::string& Key) const {
    OVERRIDABLE(IsKeyExists, SectionName, Key);
    const std::lock_guard lock(m_Lock);
    return ini::Find(m_Sections, m_Modified, SectionName, Key).has_value();
}

INIParser::Text INIParser::ReadStringValue(const std::string& SectionName, const std::string& Key,
                                           const Text& DefaultValue) const {
    OVERRIDABLE(ReadStringValue, SectionName, Key, DefaultValue);
    const std::lock_guard lock(m_Lock);
    const std::optional<std::string_view> value = ini::Find(m_Sections, m_Modified, SectionName, Key);
    return value ? std::string(*value) : DefaultValue;
}

bool INIParser::ReadBoolValue(const std::string& SectionName, const std::string& Key, bool DefaultValue) const {
    OVERRIDABLE(ReadBoolValue, SectionName, Key, DefaultValue);
    return runtime::ParseInt32(StoredText(*this, SectionName, Key)).value_or(DefaultValue) != 0;
}

int INIParser::ReadIntValue(const std::string& SectionName, const std::string& Key, int DefaultValue) const {
    OVERRIDABLE(ReadIntValue, SectionName, Key, DefaultValue);
    const std::optional<int64_t> number = numbers::ParseAnyWhole(StoredText(*this, SectionName, Key));
    return number && std::in_range<int>(*number) ? static_cast<int>(*number) : DefaultValue;
}

int64_t INIParser::ReadLongValue(const std::string& SectionName, const std::string& Key, int64_t DefaultValue) const {
    OVERRIDABLE(ReadLongValue, SectionName, Key, DefaultValue);
    return numbers::ParseAnyWhole(StoredText(*this, SectionName, Key)).value_or(DefaultValue);
}

double INIParser::ReadDoubleValue(const std::string& SectionName, const std::string& Key, double DefaultValue) const {
    OVERRIDABLE(ReadDoubleValue, SectionName, Key, DefaultValue);
    return numbers::ParseAnyDecimal(StoredText(*this, SectionName, Key)).value_or(DefaultValue);
}

INIParser::Text INIParser::ReadByteValue(const std::string& SectionName, const std::string& Key,
                                         const Text& DefaultValue) const {
    OVERRIDABLE(ReadByteValue, SectionName, Key, DefaultValue);
    const Text digits = ReadStringValue(SectionName, Key, std::nullopt);
    const Text bytes = digits ? DecodeByteArray(*digits) : std::nullopt;
    return bytes ? bytes : DefaultValue;
}

DateTime INIParser::ReadDateTimeValue(const std::string& SectionName, const std::string& Key,
                                      DateTime DefaultValue) const {
    OVERRIDABLE(ReadDateTimeValue, SectionName, Key, DefaultValue);
    return DateTime::Parse(StoredText(*this, SectionName, Key), DateTime()).value_or(DefaultValue);
}

void INIParser::WriteValue(const std::string& SectionName, const std::string& Key, const std::string& Value) {
    OVERRIDABLE(WriteValue, SectionName, Key, Value);
    if ((SectionName + Key + Value).find_first_of("\r\n") != std::string::npos)
        throw std::invalid_argument("a section, key or value cannot hold a line break");
    const std::lock_guard lock(m_Lock);
    m_CacheModified = true;
    m_Sections.Add(SectionName);
    m_Modified[SectionName][Key] = Value;
}

void INIParser::WriteBoolValue(const std::string& SectionName, const std::string& Key, bool Value) {
    OVERRIDABLE(WriteBoolValue, SectionName, Key, Value);
    WriteValue(SectionName, Key, Value ? "1" : "0");
}

void INIParser::WriteIntValue(const std::string& SectionName, const std::string& Key, int Value) {
    OVERRIDABLE(WriteIntValue, SectionName, Key, Value);
    WriteValue(SectionName, Key, std::to_string(Value));
}

void INIParser::WriteLongValue(const std::string& SectionName, const std::string& Key, int64_t Value) {
    OVERRIDABLE(WriteLongValue, SectionName, Key, Value);
    WriteValue(SectionName, Key, std::to_string(Value));
}

void INIParser::WriteDoubleValue(const std::string& SectionName, const std::string& Key, double Value) {
    OVERRIDABLE(WriteDoubleValue, SectionName, Key, Value);
    WriteValue(SectionName, Key, numbers::ToText(Value));
}

void INIParser::WriteByteValue(const std::string& SectionName, const std::string& Key, const std::string& Value) {
    OVERRIDABLE(WriteByteValue, SectionName, Key, Value);
    WriteValue(SectionName, Key, EncodeByteArray(Value));
}

void INIParser::WriteDateTimeValue(const std::string& SectionName, const std::string& Key, DateTime Value) {
    OVERRIDABLE(WriteDateTimeValue, SectionName, Key, Value);
    WriteValue(SectionName, Key, Value.Format(dateForm));
}

void INIParser::SectionDelete(const std::string& SectionName) {
    OVERRIDABLE(SectionDelete, SectionName);
    const std::lock_guard lock(m_Lock);
    if (!m_Sections.Erase(SectionName)) return;
    m_CacheModified = true;
    m_Modified.Erase(SectionName);
}

void INIParser::KeyDelete(const std::string& SectionName, const std::string& Key) {
    OVERRIDABLE(KeyDelete, SectionName, Key);
    const std::lock_guard lock(m_Lock);
    if (!ini::Find(m_Sections, m_Modified, SectionName, Key)) return;
    m_CacheModified = true;
    m_Sections[SectionName].Erase(Key);
    if (auto* pending = m_Modified.Find(SectionName)) pending->Erase(Key);
}

void INIParser::Open(Text fileName, std::string text) {
    OVERRIDABLE(Open, fileName, text);
    const std::lock_guard lock(m_Lock);
    m_FileName = std::move(fileName);
    m_iniString = std::make_shared<const std::string>(std::move(text));
    Refresh();
}

void INIParser::Refresh() {
    OVERRIDABLE(Refresh);
    m_Sections = ini::Parse(m_iniString);
    m_Modified = {};
}

void INIParser::PerformFlush() {
    OVERRIDABLE(PerformFlush);
    if (!m_CacheModified) return;
    std::optional<files::Replacement> file;
    if (m_FileName) file.emplace(*m_FileName);
    ini::Rewrite(m_iniString ? std::string_view(*m_iniString) : "", m_Sections, m_Modified,
                 [&](std::string_view piece) {
                     if (file) file->Write(piece);
                 });
    if (file) file->Commit();
    m_CacheModified = false;
}

std::string INIParser::EncodeByteArray(const std::string& bytes) {
    OVERRIDABLE_STATIC(EncodeByteArray, bytes);
    return runtime::ToLower(runtime::ToHex(bytes));
}

INIParser::Text INIParser::DecodeByteArray(const std::string& digits) {
    OVERRIDABLE_STATIC(DecodeByteArray, digits);
    return runtime::FromHex(digits.substr(0, digits.size() / 2 * 2));
}
