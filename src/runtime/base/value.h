#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/base/object.h"

namespace runtime {

/// A value whose type is known at run time only: what scene files, JSON and scripts exchange with C++.
/// It shares the ownership of an object, unless the scene or the stack owns that object.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    template <std::same_as<bool> T>
    Value(T flag) : data_(flag) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T number) : data_(static_cast<int64_t>(number)) {}
    Value(double number) : data_(number) {}
    Value(std::string text);
    Value(std::string_view text);
    Value(const char* text);
    Value(const Object* object);
    template <std::derived_from<Object> T>
    Value(const std::shared_ptr<T>& object) : Value(static_cast<const Object*>(object.get())) {}

    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    bool IsNull() const { return data_.index() == 0; }
    /// True when it was given an object that has been destroyed since.
    bool IsDangling() const;

    /// Each gives what the value holds, or null when it holds something else.
    const bool* boolean() const { return std::get_if<bool>(&data_); }
    const int64_t* integer() const { return std::get_if<int64_t>(&data_); }
    const double* real() const { return std::get_if<double>(&data_); }
    const std::string* text() const { return std::get_if<std::string>(&data_); }
    Object* object() const;
    template <class T>
    T* As() const {
        return dynamic_cast<T*>(object());
    }

    /// The form for logs and format texts; "" for null.
    std::string ToText() const;
    /// The kind of value, for error messages.
    std::string KindName() const;

    /// Numbers compare by value, objects by identity.
    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<Object>, Ref<Object>> data_;
};

/// An object array: the arguments or the results of a call.
using Values = std::vector<Value>;

/// A function known at run time only, such as a script function.
class Callable : public Object {
public:
    virtual Values Call(std::span<const Value> arguments) = 0;
};

/// A sequence or a map of values. Sequences count from 1.
class Collection : public Object {
public:
    using Entry = std::pair<Value, Value>;

    virtual bool IsSequence() const = 0;
    virtual size_t Count() const = 0;
    /// Null for a key that is absent.
    virtual Value Get(const Value& key) const = 0;
    virtual void Set(const Value& key, const Value& value) = 0;
    /// A snapshot of the keys and values. By default, those of a sequence.
    virtual std::vector<Entry> Entries() const;
};

/// Plain data, such as a JSON array or object. Unlike other collections, it reaches a script as a copy.
class Table final : public Collection {
public:
    static std::shared_ptr<Table> Sequence(Values items = {});
    /// Members keep their order.
    static std::shared_ptr<Table> Map(std::vector<Entry> members = {});

    bool IsSequence() const override { return isSequence_; }
    size_t Count() const override { return entries_.size(); }
    Value Get(const Value& key) const override;
    void Set(const Value& key, const Value& value) override;
    std::vector<Entry> Entries() const override { return entries_; }

    void Append(Value item);
    /// Adds a member without looking for an earlier one of that key; `Get` finds the last.
    void Append(Value key, Value value);

private:
    std::vector<Entry> entries_;
    bool isSequence_ = false;
};

}  // namespace runtime
