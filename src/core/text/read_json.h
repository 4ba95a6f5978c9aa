#pragma once

#include "core/containers/arrange_dictionary.h"
#include "runtime/base/class_info.h"
#include "runtime/base/json.h"
#include "script/override.h"

/// How an `ArrangeDictionary` travels: each member is the JSON text of one of its lists.
struct ArrangeDty {
    static const runtime::Description description;

    ArrangeDty();

    std::optional<std::string> Keys;
    std::optional<std::string> Values;
};

/// JSON helpers that log a malformed text and go on. A record is mapped by its description; members that it does
/// not have are passed over.
class ReadJson {
public:
    static constexpr const char* TAG = "ReadJson-> ";

    /// Appends to the list. An element that is not a whole number throws.
    static bool ReadListInt(const std::string& sJson, std::vector<int>& liT);

    /// Appends to the list.
    template <class T>
    static bool ReadListT(const std::string& sJson, std::vector<T>& liT) {
        QX_OVERRIDE(return, Call, ReadListT, bool, sJson, std::ref(liT));
        return Map(sJson, runtime::Convert<std::vector<T>>::type, "ReadListT", [&](const runtime::Value& tree) {
            for (T& item : runtime::FromValue<std::vector<T>>(tree)) liT.push_back(std::move(item));
        });
    }

    /// On failure `t` stays as it was.
    template <class T>
    static bool ReadObj(const std::string& sJson, T& t) {
        QX_OVERRIDE(return, Call, ReadObj, bool, sJson, std::ref(t));
        return Map(sJson, runtime::Convert<T>::type, "ReadObj",
                   [&](const runtime::Value& tree) { t = runtime::FromValue<T>(tree); });
    }

    /// "" on failure.
    static std::string ToJsonStr(const runtime::Value& obj);

    /// These two give "" and 0 for a member that is absent or cannot be read.
    static std::string ReadString(const runtime::Value& jsonData, const std::string& key, bool bJson = false);
    static int ReadInt(const runtime::Value& jsonData, const std::string& key);

    /// These two pass their errors on.
    template <class TKey, class TValue>
    static std::string ArrangeDtyToJson(const ArrangeDictionary<TKey, TValue>& dty, const std::string& sTag = "") {
        using runtime::ToJson, runtime::ToValue;
        try {
            ArrangeDty lists;
            lists.Keys = ToJson(ToValue(dty.Keys()));
            lists.Values = ToJson(ToValue(dty.Values()));
            return ToJson(ToValue(lists));
        } catch (const runtime::JsonError& error) {
            LogConversionError("ArrangeDtyToJson", sTag, error);
            throw;
        }
    }

    template <class TValue>
    static ArrangeDictionary<int, TValue> JsonToIntKeyArrangeDty(const std::string& sJson,
                                                                 const std::string& sTag = "") {
        ArrangeDty record;
        ReadObj(sJson, record);
        if (!record.Keys || !record.Values) throw std::invalid_argument(sTag + ": the text holds no dictionary");
        std::vector<int> keys;
        std::vector<TValue> values;
        if (!ReadListInt(*record.Keys, keys) || !ReadListT(*record.Values, values)) {
            const runtime::JsonError error("a list of the dictionary is malformed");
            LogConversionError("JsonToArrangeDty", sTag, error);
            throw error;
        }
        if (keys.size() != values.size()) throw std::runtime_error(sTag + ",字典数据长度不均");
        ArrangeDictionary<int, TValue> dictionary;
        for (size_t index = 0; index < keys.size(); ++index) dictionary.Add(keys[index], std::move(values[index]));
        return dictionary;
    }

private:
    /// Parses the text and hands on what the type has room for; false, after logging, when either fails.
    static bool Map(const std::string& sJson, const runtime::ValueType& type, const char* operation,
                    const std::function<void(const runtime::Value&)>& store);
    static void LogConversionError(const char* operation, const std::string& sTag, const std::exception& error);
};
