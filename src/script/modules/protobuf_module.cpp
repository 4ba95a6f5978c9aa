#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>

#include "runtime/base/convert.h"
#include "script/marshal.h"
#include "script/modules/built_in_modules.h"

// Messages are tables by field name. Repeated fields are sequences, maps are tables, enumerations decode to their
// names and encode from names or numbers. A decoded table has every field but absent messages and optional fields.

namespace script {
namespace {

namespace pb = google::protobuf;
using FieldType = pb::FieldDescriptor;
using runtime::Collection;
using runtime::FromValue;
using runtime::Table;
using runtime::Value;

constexpr int maxDepth = 100;

/// The message types that one environment has loaded.
class Schema final : public runtime::Object, private pb::DescriptorPool::ErrorCollector {
public:
    /// Gives the first error, or "". A file that is already loaded must not have changed.
    std::string Load(const std::string& bytes) {
        pb::FileDescriptorSet set;
        if (!set.ParseFromString(bytes)) return "not a descriptor set";
        error_.clear();
        for (const auto& file : set.file()) pool_.BuildFileCollectingErrors(file, this);
        return error_;
    }

    std::unique_ptr<pb::Message> New(std::string name) {
        if (name.starts_with('.')) name.erase(0, 1);
        const pb::Descriptor* type = pool_.FindMessageTypeByName(name);
        if (!type) throw std::invalid_argument("there is no message type '" + name + "'");
        return std::unique_ptr<pb::Message>(factory_.GetPrototype(type)->New());
    }

private:
    void AddError(const std::string& file, const std::string&, const pb::Message*, ErrorLocation,
                  const std::string& message) override {
        if (error_.empty()) error_ = file + ": " + message;
    }

    pb::DescriptorPool pool_;
    pb::DynamicMessageFactory factory_;
    std::string error_;
};

void Fill(pb::Message& message, const Value& table, int depth);

const Collection& AsTable(const Value& value) {
    if (const auto* table = value.As<Collection>()) return *table;
    throw std::invalid_argument("table expected, got " + value.KindName());
}

int EnumNumber(const FieldType& field, const Value& value) {
    if (!value.text()) return FromValue<int>(value);
    if (const auto* member = field.enum_type()->FindValueByName(*value.text())) return member->number();
    throw std::invalid_argument("there is no value '" + *value.text() + "'");
}

/// Sets a single field, or adds to a repeated one.
void Store(pb::Message& message, const FieldType& field, const Value& value, int depth) {
    using R = pb::Reflection;
    const R& reflection = *message.GetReflection();
    const auto store = [&](auto set, auto add, auto item) {
        (reflection.*(field.is_repeated() ? add : set))(&message, &field, std::move(item));
    };
    switch (field.cpp_type()) {
        case FieldType::CPPTYPE_INT32: return store(&R::SetInt32, &R::AddInt32, FromValue<int32_t>(value));
        case FieldType::CPPTYPE_INT64: return store(&R::SetInt64, &R::AddInt64, FromValue<int64_t>(value));
        case FieldType::CPPTYPE_UINT32: return store(&R::SetUInt32, &R::AddUInt32, FromValue<uint32_t>(value));
        case FieldType::CPPTYPE_UINT64: return store(&R::SetUInt64, &R::AddUInt64, FromValue<uint64_t>(value));
        case FieldType::CPPTYPE_DOUBLE: return store(&R::SetDouble, &R::AddDouble, FromValue<double>(value));
        case FieldType::CPPTYPE_FLOAT: return store(&R::SetFloat, &R::AddFloat, FromValue<float>(value));
        case FieldType::CPPTYPE_BOOL: return store(&R::SetBool, &R::AddBool, FromValue<bool>(value));
        case FieldType::CPPTYPE_ENUM: return store(&R::SetEnumValue, &R::AddEnumValue, EnumNumber(field, value));
        case FieldType::CPPTYPE_STRING: return store(&R::SetString, &R::AddString, FromValue<std::string>(value));
        case FieldType::CPPTYPE_MESSAGE:
            return Fill(field.is_repeated() ? *reflection.AddMessage(&message, &field)
                                            : *reflection.MutableMessage(&message, &field),
                        value, depth + 1);
    }
}

/// Names that are not fields are passed over, as scripts keep their own notes in such tables.
void Fill(pb::Message& message, const Value& table, int depth) {
    if (depth > maxDepth) throw std::runtime_error("the message is nested too deeply, or holds itself");
    for (const auto& [name, value] : AsTable(table).Entries()) {
        const FieldType* field = message.GetDescriptor()->FindFieldByName(name.ToText());
        if (!field || value.IsNull()) continue;
        try {
            if (!field->is_repeated()) {
                Store(message, *field, value, depth);
                continue;
            }
            for (const auto& [key, item] : AsTable(value).Entries()) {
                Store(message, *field, field->is_map() ? Value(Table::Map({{"key", key}, {"value", item}})) : item,
                      depth);
            }
        } catch (const std::invalid_argument& error) {
            throw std::runtime_error(field->full_name() + ": " + error.what());
        }
    }
}

Value ToTable(const pb::Message& message);

/// A single field, or the item at `index` of a repeated one.
Value Fetch(const pb::Message& message, const FieldType& field, int index) {
    using R = pb::Reflection;
    const R& reflection = *message.GetReflection();
    const auto fetch = [&](auto get, auto getRepeated) {
        return field.is_repeated() ? (reflection.*getRepeated)(message, &field, index)
                                   : (reflection.*get)(message, &field);
    };
    switch (field.cpp_type()) {
        case FieldType::CPPTYPE_INT32: return fetch(&R::GetInt32, &R::GetRepeatedInt32);
        case FieldType::CPPTYPE_INT64: return fetch(&R::GetInt64, &R::GetRepeatedInt64);
        case FieldType::CPPTYPE_UINT32: return fetch(&R::GetUInt32, &R::GetRepeatedUInt32);
        case FieldType::CPPTYPE_UINT64: return fetch(&R::GetUInt64, &R::GetRepeatedUInt64);
        case FieldType::CPPTYPE_DOUBLE: return fetch(&R::GetDouble, &R::GetRepeatedDouble);
        case FieldType::CPPTYPE_FLOAT: return fetch(&R::GetFloat, &R::GetRepeatedFloat);
        case FieldType::CPPTYPE_BOOL: return fetch(&R::GetBool, &R::GetRepeatedBool);
        case FieldType::CPPTYPE_STRING: return fetch(&R::GetString, &R::GetRepeatedString);
        case FieldType::CPPTYPE_ENUM: {
            const int number = fetch(&R::GetEnumValue, &R::GetRepeatedEnumValue);
            const auto* member = field.enum_type()->FindValueByNumber(number);
            return member ? Value(member->name()) : Value(number);
        }
        default:
            return ToTable(field.is_repeated() ? reflection.GetRepeatedMessage(message, &field, index)
                                               : reflection.GetMessage(message, &field));
    }
}

Value FetchAll(const pb::Message& message, const FieldType& field) {
    const auto items = field.is_map() ? Table::Map() : Table::Sequence();
    for (int index = 0; index < message.GetReflection()->FieldSize(message, &field); ++index) {
        if (!field.is_map()) {
            items->Append(Fetch(message, field, index));
            continue;
        }
        const pb::Message& entry = message.GetReflection()->GetRepeatedMessage(message, &field, index);
        const pb::Descriptor& type = *field.message_type();
        items->Append(Fetch(entry, *type.map_key(), 0), Fetch(entry, *type.map_value(), 0));
    }
    return items;
}

Value ToTable(const pb::Message& message) {
    const auto table = Table::Map();
    for (int index = 0; index < message.GetDescriptor()->field_count(); ++index) {
        const FieldType& field = *message.GetDescriptor()->field(index);
        if (field.is_repeated()) {
            table->Append(field.name(), FetchAll(message, field));
        } else if (!field.has_presence() || field.has_default_value() ||
                   message.GetReflection()->HasField(message, &field)) {
            table->Append(field.name(), Fetch(message, field, 0));
        }
    }
    return table;
}

runtime::Ref<Schema> SchemaOf(lua_State* state) { return Read(state, lua_upvalueindex(1)).As<Schema>(); }

std::string BytesAt(lua_State* state, int index) {
    size_t size = 0;
    const char* bytes = luaL_checklstring(state, index, &size);
    return {bytes, size};
}

int Load(lua_State* state) {
    const std::string error = SchemaOf(state)->Load(BytesAt(state, 1));
    return PushAll(state, error.empty() ? runtime::Values{true} : runtime::Values{false, error});
}

int Encode(lua_State* state) {
    const auto message = SchemaOf(state)->New(BytesAt(state, 1));
    Fill(*message, Read(state, 2), 0);
    if (!message->IsInitialized()) throw std::invalid_argument("missing " + message->InitializationErrorString());
    Push(state, message->SerializeAsString());
    return 1;
}

int Decode(lua_State* state) {
    const auto message = SchemaOf(state)->New(BytesAt(state, 1));
    if (!message->ParsePartialFromString(BytesAt(state, 2))) {
        return PushAll(state, runtime::Values{nullptr, "not a " + message->GetTypeName()});
    }
    Push(state, ToTable(*message));
    return 1;
}

}  // namespace

int OpenProtobufModule(lua_State* state) {
    const luaL_Reg functions[] = {
        {"load", Boundary<Load>}, {"encode", Boundary<Encode>}, {"decode", Boundary<Decode>}, {}};
    lua_newtable(state);
    Push(state, std::make_shared<Schema>());
    luaL_setfuncs(state, functions, 1);
    return 1;
}

}  // namespace script
