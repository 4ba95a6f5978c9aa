/*
 * Turns JSON text into typed values and back, logging most failures instead of passing them on.
 * The typed readers share Map, which parses the text, lets Pruned cut the tree down to what the
 * target type describes, and hands the result to a callback that stores it. ReadString and ReadInt
 * work on a tree that is already parsed and fetch a single member through MemberOf.
 */
#include "core/text/read_json.h"

#include <fmt/core.h>

#include "core/logging/debugger.h"
#include "runtime/base/strings.h"
#include "script/override.h"

using runtime::Collection;
using runtime::Value;

namespace {

/// Leaves out, at every depth, the members that are null or that the record has no field for.
Value Pruned(const Value& tree, const runtime::ValueType& type) {
    const auto* collection = tree.As<Collection>();
    const runtime::ClassInfo* record = type.holds ? runtime::ClassInfo::Find(*type.type) : nullptr;
    // A plain value, or a type with neither fields nor elements, leaves nothing to prune.
    if (!collection || (!record && !type.element)) return tree;
    if (record && collection->IsSequence()) throw runtime::JsonError("an object expected, got an array");

    const auto pruned = collection->IsSequence() ? runtime::Table::Sequence() : runtime::Table::Map();
    for (const auto& [key, member] : collection->Entries()) {
        const runtime::Field* field = record ? record->FindField(key.ToText()) : nullptr;
        // Only records lose members here. A null in a list stays, so the elements after it keep
        // their positions.
        if (record && (!field || member.IsNull())) continue;
        pruned->Append(key, Pruned(member, field ? *field->type : *type.element));
    }
    return pruned;
}

Value MemberOf(const Value& node, const std::string& key) {
    const auto* members = node.As<Collection>();
    // An array is a collection too, so it has to be refused separately from plain values.
    if (!members || members->IsSequence()) throw runtime::JsonError("the node is not an object");
    return members->Get(key);
}

int IntegerIn(const std::string& text) {
    if (const std::optional<int> number = runtime::ParseInt32(text)) return *number;
    throw std::invalid_argument(text + " is not a whole number");
}

}  // namespace

// The quoted names are the member names in the JSON text, so changing one breaks the reading of
// texts already written.
const runtime::Description ArrangeDty::description =
    runtime::Describe<ArrangeDty>("ArrangeDty").Field("Keys", &ArrangeDty::Keys).Field("Values", &ArrangeDty::Values);

ArrangeDty::ArrangeDty() { OVERRIDABLE_NEW(ArrangeDty); }

bool ReadJson::ReadListInt(const std::string& sJson, std::vector<int>& liT) {
    OVERRIDABLE_STATIC(ReadListInt, sJson, std::ref(liT));
    runtime::Values elements;
    const auto keep = [&](const Value& tree) { elements = runtime::FromValue<runtime::Values>(tree); };
    if (!Map(sJson, runtime::Convert<runtime::Values>::type, "ReadList", keep)) return false;
    // Runs after Map has returned and so outside its catch: a bad element throws to the caller,
    // with the numbers before it already appended. The JSON form of a string keeps its quotes, so
    // a quoted 5 is refused where a bare 5 passes.
    for (const Value& element : elements) liT.push_back(IntegerIn(runtime::ToJson(element)));
    return true;
}

std::string ReadJson::ToJsonStr(const Value& obj) {
    OVERRIDABLE_STATIC(ToJsonStr, obj);
    try {
        return runtime::ToJson(obj);
    } catch (const std::exception& error) {
        Debugger::LogError("Error in ToJsonStr:" + runtime::FullTextOf(error));
        return "";
    }
}

std::string ReadJson::ReadString(const Value& jsonData, const std::string& key, bool bJson) {
    OVERRIDABLE_STATIC(ReadString, jsonData, key, bJson);
    try {
        const Value member = MemberOf(jsonData, key);
        // With bJson set, the member comes back as JSON, so a string keeps its quotes and escapes.
        return bJson && !member.IsNull() ? runtime::ToJson(member) : member.ToText();
    } catch (const std::exception& error) {
        Debugger::Log(runtime::FullTextOf(error) + "::::" + key);
        return "";
    }
}

int ReadJson::ReadInt(const Value& jsonData, const std::string& key) {
    OVERRIDABLE_STATIC(ReadInt, jsonData, key);
    try {
        const Value member = MemberOf(jsonData, key);
        // Goes by the member's text, so a string holding 12 counts like the number 12.
        return member.IsNull() ? 0 : IntegerIn(member.ToText());
    } catch (const std::exception& error) {
        Debugger::Log(runtime::FullTextOf(error));
        return 0;
    }
}

bool ReadJson::Map(const std::string& sJson, const runtime::ValueType& type, const char* operation,
                   const std::function<void(const Value&)>& store) {
    OVERRIDABLE_STATIC(Map, sJson, type, operation, store);
    try {
        // The callback runs inside the try as well, so a tree that does not fit the target is
        // logged and gives false, just like malformed text.
        store(Pruned(runtime::ParseJson(sJson), type));
        return true;
    } catch (const std::exception& error) {
        Debugger::LogError(fmt::format("{}Error in {}:{}", TAG, operation, runtime::FullTextOf(error)));
        return false;
    }
}

void ReadJson::LogConversionError(const char* operation, const std::string& sTag, const std::exception& error) {
    OVERRIDABLE_STATIC(LogConversionError, operation, sTag, error);
    // Only logs; the callers in the header throw the error on afterwards.
    Debugger::LogError(fmt::format("{}{}:sTag:{},JsonException:{}", TAG, operation, sTag, runtime::FullTextOf(error)));
}
