/*
 * Turns JSON text into a tree of values and back. Reading streams parser events into a builder,
 * which attaches each value to the innermost open table. Writing walks the value recursively and
 * feeds a rapidjson writer, taking members either from a collection or from the described fields
 * of an object. Both directions accept 200 nested containers and refuse the next, and both report
 * failure by throwing, so a caller never receives a partial result.
 */
#include "runtime/base/json.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>

#include "runtime/base/class_info.h"
#include "runtime/base/strings.h"

namespace runtime {
namespace {

// Whatever walks or frees the result recurses, so the depth is bounded although the parser is iterative.
constexpr size_t maxDepth = 200;

// The parser calls these methods in document order. Returning false stops it with a termination
// error, which only the depth check in Open does.
class TreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeBuilder> {
public:
    bool Null() { return Add({}); }
    bool Bool(bool flag) { return Add(flag); }
    bool Int(int number) { return Add(number); }
    bool Uint(unsigned number) { return Add(number); }
    bool Int64(int64_t number) { return Add(number); }
    // Numbers above 9223372036854775807 do not fit a signed 64-bit integer, so they become doubles
    // and may lose their last digits.
    bool Uint64(uint64_t number) { return Add(std::in_range<int64_t>(number) ? Value(number) : double(number)); }
    bool Double(double number) { return Add(number); }
    bool String(const char* text, rapidjson::SizeType size, bool) { return Add(std::string_view(text, size)); }
    bool Key(const char* text, rapidjson::SizeType size, bool) {
        key_ = std::string_view(text, size);
        return true;
    }
    bool StartObject() { return Open(Table::Map()); }
    bool StartArray() { return Open(Table::Sequence()); }
    bool EndObject(rapidjson::SizeType) { return Close(); }
    bool EndArray(rapidjson::SizeType) { return Close(); }

    Value root;

private:
    bool Add(Value value) {
        if (open_.empty()) {
            root = std::move(value);
        } else if (open_.back()->IsSequence()) {
            open_.back()->Append(std::move(value));
        } else {
            open_.back()->Append(std::move(key_), std::move(value));
        }
        return true;
    }
    bool Open(const std::shared_ptr<Table>& table) {
        // Attaching the table before it is filled uses up the pending key before a nested object
        // can overwrite it, and lets the tree keep the table alive while open_ holds a bare
        // pointer.
        Add(table);
        open_.push_back(table.get());
        return open_.size() <= maxDepth;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    // The containers not yet closed, outermost first; empty at the root.
    std::vector<Table*> open_;
    Value key_;
};

std::vector<Collection::Entry> MembersOf(Object& object) {
    if (const auto* collection = dynamic_cast<const Collection*>(&object)) return collection->Entries();
    const ClassInfo* info = ClassInfo::Of(object);
    if (!info || info->AllFields().empty()) throw JsonError(Value(&object).KindName() + " cannot be written as JSON");
    std::vector<Collection::Entry> members;
    for (const Field* field : info->AllFields()) members.emplace_back(field->name, field->get(object));
    return members;
}

template <class Writer>
void WriteScalar(Writer& writer, const Value& value) {
    // These tests ask which kind is present, not whether it is truthy, so false and 0 are written
    // as themselves.
    if (value.boolean()) {
        writer.Bool(*value.boolean());
    } else if (value.integer()) {
        writer.Int64(*value.integer());
    } else if (value.real()) {
        // JSON has no notation for infinity or not-a-number.
        if (!std::isfinite(*value.real())) throw JsonError(value.ToText() + " cannot be written as JSON");
        writer.Double(*value.real());
    } else if (value.text()) {
        writer.String(value.text()->data(), value.text()->size());
    } else {
        writer.Null();
    }
}

template <class Writer>
void Write(Writer& writer, const Value& value, size_t depth) {
    if (!value.object()) return WriteScalar(writer, value);
    // This check also ends the walk through data that contains itself. Scalars return earlier, so
    // they may sit at depth 200.
    if (depth == maxDepth) throw JsonError("the data is nested too deeply, or holds itself");

    const bool isArray = value.As<Collection>() && value.As<Collection>()->IsSequence();
    isArray ? writer.StartArray() : writer.StartObject();
    for (const auto& [key, member] : MembersOf(*value.object())) {
        // JSON member names must be strings, so keys of other kinds are written as their text.
        if (!isArray) WriteScalar(writer, key.ToText());
        Write(writer, member, depth + 1);
    }
    isArray ? writer.EndArray() : writer.EndObject();
}

}  // namespace

Value ParseJson(std::string_view text) {
    text = WithoutByteOrderMark(text);
    rapidjson::MemoryStream stream(text.data(), text.size());
    TreeBuilder builder;
    const rapidjson::ParseResult result = rapidjson::Reader().Parse<rapidjson::kParseIterativeFlag>(stream, builder);
    if (result) return builder.root;

    const std::string_view before = text.substr(0, result.Offset());
    const bool tooDeep = result.Code() == rapidjson::kParseErrorTermination;
    throw JsonError(fmt::format("line {}: {}", std::count(before.begin(), before.end(), '\n') + 1,
                                tooDeep ? "Nested too deeply." : rapidjson::GetParseError_En(result.Code())));
}

std::string ToJson(const Value& value, JsonStyle style) {
    rapidjson::StringBuffer buffer;
    if (style == JsonStyle::Compact) {
        // The two writers have no virtual methods in common, so Write is instantiated separately
        // for each.
        rapidjson::Writer writer(buffer);
        Write(writer, value, 0);
    } else {
        rapidjson::PrettyWriter writer(buffer);
        writer.SetIndent(' ', 2);
        Write(writer, value, 0);
    }
    return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace runtime
