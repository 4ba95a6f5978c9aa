/*
 * Does the run-time half of the conversions whose typed half is in the templates of the header.
 * Those templates pass a ValueType and a Value to the Read functions, which check the value and
 * either return plain data or throw std::invalid_argument with the expected and found kinds.
 * Accepts is the strict test of a value as it stands; some readers are more lenient, such as
 * ReadText with numbers and ReadRecord with tables. The Make functions build the values that go
 * the other way.
 */
#include "runtime/base/convert.h"

#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

#include "runtime/base/class_info.h"

namespace runtime {
namespace {

// A real counts when nothing is lost: 3.0 gives 3, while 3.5 gives nothing. NaN fails the
// comparison with its own floor, and infinity fails the size limit. The limit comes before the
// cast because converting a real beyond the 64-bit range is undefined.
std::optional<int64_t> WholeNumber(const Value& value) {
    if (value.integer()) return *value.integer();
    const double* real = value.real();
    if (!real || std::floor(*real) != *real || std::fabs(*real) >= 0x1p63) return std::nullopt;
    return static_cast<int64_t>(*real);
}

/// An empty script table is a sequence and a map alike.
bool IsSequence(const Collection* collection) {
    return collection && (collection->IsSequence() || collection->Entries().empty());
}

class NativeFunction final : public Callable {
public:
    NativeFunction(std::function<Value(std::span<const Value>)> body, size_t arity)
        : body_(std::move(body)), arity_(arity) {}

    Values Call(std::span<const Value> arguments) override {
        Values padded(arguments.begin(), arguments.end());
        // Callers may leave out trailing arguments, but the body reads its parameters by index, so
        // the missing ones are filled with null. Extra arguments are passed on.
        if (padded.size() < arity_) padded.resize(arity_);
        return {body_(padded)};
    }

private:
    std::function<Value(std::span<const Value>)> body_;
    size_t arity_;
};

}  // namespace

bool ValueType::Accepts(const Value& value) const {
    // Null is settled here for all kinds, so the cases below deal only with real values.
    if (value.IsNull()) return nullable;
    switch (kind) {
        case Any: return true;
        case Boolean: return value.boolean();
        case Integer: return WholeNumber(value).has_value();
        case Number: return value.integer() || value.real();
        case Text: return value.text();
        case Sequence: return IsSequence(value.As<Collection>());
        // A sequence is accepted as a map as well; its positions then serve as keys.
        case Map: return value.As<Collection>();
        case Class: return value.As<ClassInfo>();
        // Functions, references and records share this test, as their types carry a `holds`.
        default: return value.object() && holds(*value.object());
    }
}

std::string ValueType::Name() const {
    switch (kind) {
        case Any: return "any";
        case Boolean: return "boolean";
        case Integer: return "integer";
        case Number: return "number";
        case Text: return "string";
        case Function: return "function";
        // Nested types build up from the inside: a vector of vectors of int is "integer[][]".
        case Sequence: return element->Name() + "[]";
        case Map: return "map of " + element->Name();
        case Class: return "class";
        default: return ScriptNameOf(*type);
    }
}

namespace detail {

void ThrowMismatch(const ValueType& expected, const Value& found) { ThrowMismatch(expected.Name(), found.KindName()); }

void ThrowMismatch(std::string_view expected, std::string_view found) {
    throw std::invalid_argument(fmt::format("{} expected, got {}", expected, found));
}

void ThrowTooMany(size_t most, size_t found) {
    throw std::invalid_argument(fmt::format("at most {} items expected, got {}", most, found));
}

bool ReadBoolean(const Value& value) {
    // Null reads as false, but numbers and texts are not judged for truth and throw.
    if (value.IsNull()) return false;
    if (!value.boolean()) ThrowMismatch(Convert<bool>::type, value);
    return *value.boolean();
}

// Both limits are included. Null is not a whole number, so it throws instead of reading as 0.
int64_t ReadInteger(const Value& value, int64_t lowest, int64_t highest) {
    const std::optional<int64_t> number = WholeNumber(value);
    if (!number) ThrowMismatch(Convert<int>::type, value);
    if (*number < lowest || *number > highest) {
        throw std::invalid_argument(fmt::format("{} is outside {} to {}", *number, lowest, highest));
    }
    return *number;
}

double ReadNumber(const Value& value) {
    if (value.integer()) return static_cast<double>(*value.integer());
    if (!value.real()) ThrowMismatch(Convert<double>::type, value);
    return *value.real();
}

std::string ReadText(const Value& value) {
    // Numbers are written out as text, but booleans and objects are refused.
    if (value.IsNull() || value.text() || value.integer() || value.real()) return value.ToText();
    ThrowMismatch(Convert<std::string>::type, value);
}

Object* ReadObject(const ValueType& type, const Value& value) {
    if (!type.Accepts(value)) ThrowMismatch(type, value);
    return value.object();
}

std::shared_ptr<Object> ReadShared(const ValueType& type, const Value& value) {
    // Null has to be caught first, because ReadRecord treats it as a mismatch.
    if (value.IsNull()) return nullptr;
    return ReadRecord(type, value);
}

std::shared_ptr<Object> ReadRecord(const ValueType& type, const Value& value) {
    if (Object* object = value.object(); object && type.holds(*object)) {
        // The result may outlive the call, so the object must already belong to a shared pointer.
        // One that does not could vanish under its new holder, hence the error.
        if (auto shared = object->weak_from_this().lock()) return shared;
        throw std::invalid_argument(type.Name() + " is only lent and cannot be kept");
    }
    const ClassInfo* info = ClassInfo::Find(*type.type);
    const auto* table = value.As<Collection>();
    // Only a described class with a `create`, no base and at least one field can be built from a
    // table. Other classes have to be given as existing objects.
    if (!table || !info || !info->create || info->base() || info->fields.empty()) ThrowMismatch(type, value);

    std::shared_ptr<Object> record = info->create();
    for (const auto& [key, member] : table->Entries()) {
        const int64_t position = key.integer() ? *key.integer() : 0;
        // For a class with fields x and y, the table {5, 6} sets x to 5 and y to 6, and {y = 6}
        // finds y by name and leaves x at its default. Key 3 is past the last field, so it is
        // looked up as the name "3" and ends in the error below.
        const bool byPosition = position >= 1 && std::cmp_less_equal(position, info->fields.size());
        const Field* field = byPosition ? &info->fields[position - 1] : info->FindField(key.ToText());
        if (!field) throw std::invalid_argument(fmt::format("{} has no field '{}'", info->name, key.ToText()));
        field->set(*record, member);
    }
    return record;
}

Values ReadSequence(const ValueType& type, const Value& value) {
    if (!type.Accepts(value)) ThrowMismatch(type, value);
    Values items;
    if (const auto* sequence = value.As<Collection>()) {
        // Positions count from 1, as in scripts. A null that the type accepts has no collection
        // and gives an empty list.
        for (size_t position = 1, count = sequence->Count(); position <= count; ++position) {
            items.push_back(sequence->Get(position));
        }
    }
    return items;
}

std::vector<Collection::Entry> ReadEntries(const ValueType& type, const Value& value) {
    if (!type.Accepts(value)) ThrowMismatch(type, value);
    // Null can pass the check above, so it is handled before the collection is dereferenced.
    return value.IsNull() ? std::vector<Collection::Entry>() : value.As<Collection>()->Entries();
}

Value MakeSequence(Values items) { return Table::Sequence(std::move(items)); }

// Stands for a record that cannot be copied. It holds nothing of the record, so reading it back as
// that type throws a mismatch.
Value MakeOpaque() { return std::make_shared<Object>(); }

Value MakeCallable(std::function<Value(std::span<const Value>)> body, size_t arity) {
    return std::make_shared<NativeFunction>(std::move(body), arity);
}

}  // namespace detail
}  // namespace runtime
