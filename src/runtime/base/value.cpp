/*
 * Implements the run-time typed `Value` and the plain-data `Table` built from it. A value holds an
 * object either through a shared pointer or through a `Ref`, chosen once on construction;
 * `object()` hides the difference and gives null for a destroyed object in both cases. The other
 * methods build on that, so a dangling value has no text and equals null. `Table` keeps a list of
 * entries in order, and its lookups by key rest on the equality defined here.
 */
#include "runtime/base/value.h"

#include <fmt/core.h>

#include "runtime/base/class_info.h"

namespace runtime {

Value::Value(std::string text) : data_(std::move(text)) {}
Value::Value(std::string_view text) : data_(std::string(text)) {}
Value::Value(const char* text) : data_(std::string(text)) {}

Value::Value(const Object* object) {
    if (!object || object->IsDestroyed()) return;
    auto* target = const_cast<Object*>(object);
    // `lock` gives null for an object that no shared pointer owns, such as one on the stack. Such
    // objects and those of the scene are held by a `Ref`, which does not prolong their life.
    std::shared_ptr<Object> owner = target->IsSceneOwned() ? nullptr : target->weak_from_this().lock();
    if (owner) {
        data_ = std::move(owner);
    } else {
        data_ = Ref<Object>(target);
    }
}

Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

bool Value::IsDangling() const {
    const bool refers =
        std::holds_alternative<std::shared_ptr<Object>>(data_) || std::holds_alternative<Ref<Object>>(data_);
    return refers && !object();
}

Object* Value::object() const {
    if (const auto* owner = std::get_if<std::shared_ptr<Object>>(&data_)) {
        // Shared ownership keeps the memory alive but does not stop the object from being marked
        // as destroyed, so the mark is checked here.
        return (*owner)->IsDestroyed() ? nullptr : owner->get();
    }
    const auto* reference = std::get_if<Ref<Object>>(&data_);
    return reference ? reference->get() : nullptr;
}

std::string Value::ToText() const {
    if (boolean()) return *boolean() ? "true" : "false";
    if (integer()) return std::to_string(*integer());
    if (real()) {
        // Most numbers here were floats, whose shortest form is the one their author wrote.
        const auto single = static_cast<float>(*real());
        // A float 0.1 widened to double would print as 0.10000000149011612. It survives the trip
        // back to float unchanged, so it prints as "0.1"; a double that loses digits on that trip
        // is printed in full.
        return single == *real() ? fmt::format("{}", single) : fmt::format("{}", *real());
    }
    if (text()) return *text();
    return object() ? object()->ToString() : "";
}

std::string Value::KindName() const {
    if (IsNull()) return "nil";
    if (boolean()) return "boolean";
    if (integer() || real()) return "number";
    if (text()) return "string";
    // Must come before the object checks: the last line follows `object()` without testing it for
    // null.
    if (IsDangling()) return "a destroyed object";
    if (As<Callable>()) return "function";
    return As<Collection>() ? "table" : object()->KindName();
}

bool Value::operator==(const Value& other) const {
    if (integer() && other.integer()) return *integer() == *other.integer();
    if (integer()) return other.real() && static_cast<double>(*integer()) == *other.real();
    // Swaps the sides for a real against an integer; the integer branch above then answers, so
    // this goes only one level deep. Two integers never pass through double, which cannot tell
    // 2^53 from 2^53 + 1.
    if (real()) return other.real() ? *real() == *other.real() : other.integer() && other == *this;
    if (boolean()) return other.boolean() && *boolean() == *other.boolean();
    if (text()) return other.text() && *text() == *other.text();
    if (object()) return object() == other.object();
    return other.IsNull() || other.IsDangling();
}

std::vector<Collection::Entry> Collection::Entries() const {
    std::vector<Entry> entries;
    for (size_t position = 1, count = Count(); position <= count; ++position) {
        entries.emplace_back(position, Get(position));
    }
    return entries;
}

std::shared_ptr<Table> Table::Sequence(Values items) {
    auto table = std::make_shared<Table>();
    table->isSequence_ = true;
    for (Value& item : items) table->Append(std::move(item));
    return table;
}

std::shared_ptr<Table> Table::Map(std::vector<Entry> members) {
    auto table = std::make_shared<Table>();
    table->entries_ = std::move(members);
    return table;
}

Value Table::Get(const Value& key) const {
    if (isSequence_) {
        const int64_t position = key.integer() ? *key.integer() : 0;
        // Positions count from 1 and the vector from 0. A key that is no integer counts as
        // position 0 and so, like one past the end, gives null.
        return position >= 1 && std::cmp_less_equal(position, Count()) ? entries_[position - 1].second : Value();
    }
    // Searches from the back so that the last of several entries with the same key wins.
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        if (entry->first == key) return entry->second;
    }
    return {};
}

// Replaces the entry that `Get` would find in a map, keeping its place in the order. A null value
// is stored like any other and does not remove the entry.
void Table::Set(const Value& key, const Value& value) {
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        if (entry->first != key) continue;
        entry->second = value;
        return;
    }
    // Only the next free position keeps a sequence a sequence. With two items, key 3 extends it,
    // while key 4 or "name" makes it a map for good, in which the earlier items keep the keys 1
    // and 2.
    if (key != Value(Count() + 1)) isSequence_ = false;
    Append(key, value);
}

void Table::Append(Value item) { Append(Count() + 1, std::move(item)); }

// Leaves `isSequence_` alone, so on a sequence the key must be `Count() + 1`: `Get` goes by
// position there and ignores the stored key.
void Table::Append(Value key, Value value) { entries_.emplace_back(std::move(key), std::move(value)); }

}  // namespace runtime
