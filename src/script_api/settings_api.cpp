#include "script/api.h"
#include "storage/settings/ini_parser.h"
#include "storage/settings/local_cache.h"

namespace {

using script::Defaults;
using script::Select;

void Bind(script::Api& api) {
    api.Class<INIParser>("INIParser")
        .Constructor<>()
        .Field("error", &INIParser::error)
        .Property("FileName", &INIParser::FileName)
        .Property("iniString", &INIParser::iniString)
        .Method("ToString",
                [](INIParser& self) { return self.iniString() ? runtime::Value(self.ToString()) : nullptr; })
        .Method("OpenByPath", &INIParser::OpenByPath)
        .Method("OpenByTextAsset", &INIParser::OpenByTextAsset)
        .Method("OpenFromString", &INIParser::OpenFromString)
        .Method("Close", &INIParser::Close)
        .Method("IsSectionExists", &INIParser::IsSectionExists)
        .Method("IsKeyExists", &INIParser::IsKeyExists)
        .Method("SectionDelete", &INIParser::SectionDelete)
        .Method("KeyDelete", &INIParser::KeyDelete)
        .Method("ReadStringValue", &INIParser::ReadStringValue)
        .Method("ReadBoolValue", &INIParser::ReadBoolValue)
        .Method("ReadIntValue", &INIParser::ReadIntValue)
        .Method("ReadLongValue", &INIParser::ReadLongValue)
        .Method("ReadDoubleValue", &INIParser::ReadDoubleValue)
        .Method("ReadByteValue", &INIParser::ReadByteValue)
        .Method("ReadDateTimeValue", &INIParser::ReadDateTimeValue)
        .Method("WriteValue", &INIParser::WriteValue)
        .Method("WriteBoolValue", &INIParser::WriteBoolValue)
        .Method("WriteIntValue", &INIParser::WriteIntValue)
        .Method("WriteLongValue", &INIParser::WriteLongValue)
        .Method("WriteDoubleValue", &INIParser::WriteDoubleValue)
        .Method("WriteByteValue", &INIParser::WriteByteValue)
        .Method("WriteDateTimeValue", &INIParser::WriteDateTimeValue);

    using Cache = LocalCacheLuaCtr;
    using Text = const std::string&;
    api.Class<Cache>()
        .StaticField("instance", &Cache::instance)
        .Static("SetFileBaseName", &Cache::SetFileBaseName)
        .Static("SetEncryptKey", &Cache::SetEncryptKey)
        .Method("ReadFile", &Cache::ReadFile, Defaults(true))
        .Method("SaveToFile", &Cache::SaveToFile, Defaults(true, false))
        .Method("DeleteFile", &Cache::DeleteFile)
        .Method("IsKeyExistPrefs", &Cache::IsKeyExistPrefs)
        .Method("SaveToPrefs", &Cache::SaveToPrefs)
        .Method("ReadPrefs", Select<int, int, Text>(&Cache::ReadPrefs), Defaults(""))
        .Method("ReadPrefs", Select<int, Text, Text>(&Cache::ReadPrefs), Defaults(""))
        .Method("ReadPrefs", Select<Text, int, Text>(&Cache::ReadPrefs), Defaults(""))
        .Method("ReadIntFromPrefs", &Cache::ReadIntFromPrefs, Defaults(0))
        .Method("ReadBoolFromPrefs", &Cache::ReadBoolFromPrefs, Defaults(false))
        .Method("ReadFloatFromPrefs", &Cache::ReadFloatFromPrefs, Defaults(0));
}

const script::Binding binding(Bind);

}  // namespace
