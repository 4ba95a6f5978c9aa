#pragma once

#include <mutex>
#include <optional>

#include "runtime/assets/asset.h"
#include "runtime/loop/date_time.h"
#include "storage/settings/ini_text.h"

/// An INI text as sections and keys. Changes show at once and reach the file on `Close`, which keeps the rest of
/// the text. Names are compared exactly. Each operation is safe from any thread.
class INIParser : public runtime::Object {
public:
    using Text = std::optional<std::string>;

    /// Set to 1 when `OpenByTextAsset` gets no asset.
    int error = 0;

    INIParser();

    /// Creates a missing file. A failure throws and leaves the parser as it was.
    void OpenByPath(const std::string& path);
    /// The asset stands in for its file, which lies in the data folder under the asset's name, until that exists. A
    /// name that would lead out of the folder throws, and leaves the parser as it was.
    void OpenByTextAsset(const runtime::TextAsset* asset);
    void OpenFromString(const std::string& str);
    /// Replaces the file whole, if anything has changed. A failure throws, and the changes are still pending.
    void Close();

    Text FileName() const;
    /// As last loaded; nothing after `Close`.
    Text iniString() const;
    std::string ToString() const override;

    bool IsSectionExists(const std::string& SectionName) const;
    bool IsKeyExists(const std::string& SectionName, const std::string& Key) const;

    /// Each gives the default for a key that is missing or a text that does not parse.
    Text ReadStringValue(const std::string& SectionName, const std::string& Key, const Text& DefaultValue) const;
    bool ReadBoolValue(const std::string& SectionName, const std::string& Key, bool DefaultValue) const;
    int ReadIntValue(const std::string& SectionName, const std::string& Key, int DefaultValue) const;
    int64_t ReadLongValue(const std::string& SectionName, const std::string& Key, int64_t DefaultValue) const;
    double ReadDoubleValue(const std::string& SectionName, const std::string& Key, double DefaultValue) const;
    Text ReadByteValue(const std::string& SectionName, const std::string& Key, const Text& DefaultValue) const;
    runtime::DateTime ReadDateTimeValue(const std::string& SectionName, const std::string& Key,
                                        runtime::DateTime DefaultValue) const;

    /// Each throws for a section, key or value that holds a line break.
    void WriteValue(const std::string& SectionName, const std::string& Key, const std::string& Value);
    void WriteBoolValue(const std::string& SectionName, const std::string& Key, bool Value);
    void WriteIntValue(const std::string& SectionName, const std::string& Key, int Value);
    void WriteLongValue(const std::string& SectionName, const std::string& Key, int64_t Value);
    void WriteDoubleValue(const std::string& SectionName, const std::string& Key, double Value);
    void WriteByteValue(const std::string& SectionName, const std::string& Key, const std::string& Value);
    void WriteDateTimeValue(const std::string& SectionName, const std::string& Key, runtime::DateTime Value);

    void SectionDelete(const std::string& SectionName);
    void KeyDelete(const std::string& SectionName, const std::string& Key);

private:
    void Open(Text fileName, std::string text);
    void Refresh();
    void PerformFlush();

    static std::string EncodeByteArray(const std::string& bytes);
    /// Nothing unless the digits are hexadecimal. A last odd one is ignored.
    static Text DecodeByteArray(const std::string& digits);

    mutable std::recursive_mutex m_Lock;
    Text m_FileName;
    ini::SharedText m_iniString;
    /// What was read and has not been deleted. A value in `m_Modified` lies over it; both outlast `Close`.
    ini::Sections m_Sections;
    ini::Changes m_Modified;
    bool m_CacheModified = false;
};
