#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

#include "runtime/base/value.h"

// Conversions between C++ types and `Value`. Scene files, cloning, bindings and override slots all go through
// `ToValue` and `FromValue`, so a type that is taught here works in all four.

namespace runtime {

/// What a C++ type looks like from the outside.
struct ValueType {
    enum Kind { Any, Boolean, Integer, Number, Text, Function, Sequence, Map, Reference, Record, Class };

    Kind kind = Any;
    bool nullable = false;
    /// The class of a reference or a record, and the test for it.
    const std::type_info* type = nullptr;
    bool (*holds)(const Object&) = nullptr;
    /// The items of a sequence, or the values of a map.
    const ValueType* element = nullptr;

    /// Whether the value is of this type as it stands. Overloads are told apart by this.
    bool Accepts(const Value& value) const;
    std::string Name() const;
};

/// Carries a copy of a record: any class that is not an `Object`.
template <class T>
struct Box final : Object {
    Box() = default;
    explicit Box(T initial) : value(std::move(initial)) {}
    T value{};
};

/// The object that stands for a `T` inside a `Value`.
template <class T>
using Stored = std::conditional_t<std::is_base_of_v<Object, T>, T, Box<T>>;

/// The `T` inside an object that is known to be a `Stored<T>`.
template <class T>
T& Unbox(Object& object) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<T&>(object);
    } else {
        return static_cast<Box<T>&>(object).value;
    }
}

namespace detail {

template <class T>
bool Holds(const Object& object) {
    return &typeid(object) == &typeid(T) || dynamic_cast<const T*>(&object) != nullptr;
}

template <class T>
constexpr ValueType ObjectType(ValueType::Kind kind, bool nullable) {
    return {kind, nullable, &typeid(T), &Holds<T>};
}

[[noreturn]] void ThrowMismatch(const ValueType& expected, const Value& found);
/// The same, in other words: "integer expected, got no value".
[[noreturn]] void ThrowMismatch(std::string_view expected, std::string_view found);
[[noreturn]] void ThrowTooMany(size_t most, size_t found);
bool ReadBoolean(const Value& value);
int64_t ReadInteger(const Value& value, int64_t lowest, int64_t highest);
double ReadNumber(const Value& value);
std::string ReadText(const Value& value);
/// Null only for a null value of a nullable type.
Object* ReadObject(const ValueType& type, const Value& value);
std::shared_ptr<Object> ReadShared(const ValueType& type, const Value& value);
/// The record itself, or a new one filled from a table by field name or position.
std::shared_ptr<Object> ReadRecord(const ValueType& type, const Value& value);
Values ReadSequence(const ValueType& type, const Value& value);
std::vector<Collection::Entry> ReadEntries(const ValueType& type, const Value& value);
Value MakeSequence(Values items);
Value MakeOpaque();
Value MakeCallable(std::function<Value(std::span<const Value>)> body, size_t arity);

}  // namespace detail

/// The general case is a record. One without a description still travels, as an opaque handle.
/// A record that can be written in other ways supplies `bool Coerce(const Value&, T&)` in its namespace.
template <class T>
struct Convert {
    static constexpr ValueType type = detail::ObjectType<Box<T>>(ValueType::Record, false);

    static Value To(const T& record) {
        if constexpr (std::is_copy_constructible_v<T>) {
            return std::make_shared<Box<T>>(record);
        } else {
            return detail::MakeOpaque();
        }
    }
    static Value To(T&& record) { return std::make_shared<Box<T>>(std::move(record)); }

    static T From(const Value& value) {
        if constexpr (requires(T & record) { Coerce(value, record); }) {
            if (T record{}; Coerce(value, record)) return record;
        }
        const std::shared_ptr<Object> box = detail::ReadRecord(type, value);
        if constexpr (std::is_copy_constructible_v<T>) {
            return Unbox<T>(*box);
        } else {
            return std::move(Unbox<T>(*box));
        }
    }
};

template <class T>
Value ToValue(T&& value) {
    return Convert<std::decay_t<T>>::To(std::forward<T>(value));
}

/// Throws `std::invalid_argument`, saying what was expected, when the value is not a `T`.
template <class T>
T FromValue(const Value& value) {
    return Convert<T>::From(value);
}

template <>
struct Convert<Value> {
    static constexpr ValueType type{ValueType::Any, true};
    static Value To(const Value& value) { return value; }
    static Value From(const Value& value) { return value; }
};

template <>
struct Convert<std::nullptr_t> : Convert<Value> {};

template <>
struct Convert<bool> {
    static constexpr ValueType type{ValueType::Boolean};
    static Value To(bool flag) { return flag; }
    static bool From(const Value& value) { return detail::ReadBoolean(value); }
};

/// Unsigned 64-bit numbers keep their bits, so the upper half reads as negative.
template <class T>
requires std::is_integral_v<T>
struct Convert<T> {
    static constexpr ValueType type{ValueType::Integer};
    using Limits = std::numeric_limits<std::conditional_t<sizeof(T) == sizeof(int64_t), int64_t, T>>;
    static Value To(T number) { return number; }
    static T From(const Value& value) {
        return static_cast<T>(detail::ReadInteger(value, Limits::min(), Limits::max()));
    }
};

template <class T>
requires std::is_enum_v<T>
struct Convert<T> {
    static constexpr ValueType type{ValueType::Integer, false, &typeid(T)};
    static Value To(T member) { return static_cast<int64_t>(member); }
    static T From(const Value& value) { return static_cast<T>(FromValue<std::underlying_type_t<T>>(value)); }
};

template <class T>
requires std::is_floating_point_v<T>
struct Convert<T> {
    static constexpr ValueType type{ValueType::Number};
    static Value To(T number) { return static_cast<double>(number); }
    static T From(const Value& value) { return static_cast<T>(detail::ReadNumber(value)); }
};

/// Text and bytes alike. Null reads as "".
template <>
struct Convert<std::string> {
    static constexpr ValueType type{ValueType::Text, true};
    static Value To(std::string_view text) { return text; }
    static std::string From(const Value& value) { return detail::ReadText(value); }
};
template <>
struct Convert<std::string_view> : Convert<std::string> {};
template <>
struct Convert<const char*> : Convert<std::string> {};

/// An error travels as its message, as Lua's own do.
template <>
struct Convert<std::exception> {
    static constexpr ValueType type{ValueType::Text};
    static Value To(const std::exception& error) { return error.what(); }
    static std::runtime_error From(const Value& value) { return std::runtime_error(value.ToText()); }
};

template <class T>
struct Convert<std::optional<T>> {
    static constexpr ValueType type = [] {
        ValueType inner = Convert<T>::type;
        inner.nullable = true;
        return inner;
    }();
    static Value To(const std::optional<T>& maybe) { return maybe ? ToValue(*maybe) : Value(); }
    static std::optional<T> From(const Value& value) {
        if (value.IsNull()) return std::nullopt;
        return FromValue<T>(value);
    }
};

/// Null reads as an empty sequence.
template <class T>
struct Convert<std::vector<T>> {
    static constexpr ValueType type{ValueType::Sequence, true, nullptr, nullptr, &Convert<T>::type};
    template <class Range>
    static Value To(const Range& range) {
        Values items;
        for (const T& item : range) items.push_back(ToValue(item));
        return detail::MakeSequence(std::move(items));
    }
    static std::vector<T> From(const Value& value) {
        std::vector<T> items;
        for (const Value& item : detail::ReadSequence(type, value)) items.push_back(FromValue<T>(item));
        return items;
    }
};
template <class T>
struct Convert<std::span<T>> : Convert<std::vector<std::remove_const_t<T>>> {};

/// Missing items keep their zero value; too many are an error.
template <class T, size_t size>
struct Convert<std::array<T, size>> : Convert<std::vector<T>> {
    static std::array<T, size> From(const Value& value) {
        std::vector<T> given = FromValue<std::vector<T>>(value);
        if (given.size() > size) detail::ThrowTooMany(size, given.size());
        std::array<T, size> items{};
        std::ranges::move(given, items.begin());
        return items;
    }
};

template <class T>
requires std::is_base_of_v<Object, T>
struct Convert<T> {
    static constexpr ValueType type = detail::ObjectType<T>(ValueType::Reference, false);
    static Value To(const T& object) { return static_cast<const Object*>(&object); }
    static Value To(T&& object) { return std::make_shared<T>(std::move(object)); }
    static T From(const Value& value) { return static_cast<T&>(*detail::ReadRecord(type, value)); }
};

template <class T>
requires std::is_base_of_v<Object, T>
struct Convert<T*> {
    static constexpr ValueType type = detail::ObjectType<T>(ValueType::Reference, true);
    static Value To(const T* object) { return static_cast<const Object*>(object); }
    static T* From(const Value& value) { return static_cast<T*>(detail::ReadObject(type, value)); }
};

template <class T>
struct Convert<Ref<T>> : Convert<T*> {};

template <class T>
struct Convert<std::shared_ptr<T>> {
    static constexpr ValueType type = detail::ObjectType<T>(ValueType::Reference, true);
    static Value To(const std::shared_ptr<T>& object) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<const Object*>(object.get());
        } else {
            return dynamic_cast<const Object*>(object.get());
        }
    }
    static std::shared_ptr<T> From(const Value& value) {
        return std::dynamic_pointer_cast<T>(detail::ReadShared(type, value));
    }
};

/// Gives a `Callable` a C++ signature. A lone `Values` parameter is spread into separate arguments.
template <class R, class... Parameters>
struct CallableAdapter {
    static constexpr bool spreads =
        sizeof...(Parameters) == 1 && (std::is_same_v<std::decay_t<Parameters>, Values> && ...);

    R operator()(Parameters... arguments) const {
        // The call may replace the very function object that holds us.
        const std::shared_ptr<Callable> callee = callable;
        Values results;
        if constexpr (spreads) {
            results = callee->Call(arguments...);
        } else {
            const Value values[] = {ToValue(arguments)..., Value()};
            results = callee->Call({values, sizeof...(Parameters)});
        }
        if constexpr (!std::is_void_v<R>) return FromValue<R>(results.empty() ? Value() : results.front());
    }

    std::shared_ptr<Callable> callable;
};

/// The script function behind a callback, or null for a C++ one. Equal functions give equal pointers.
template <class R, class... Parameters>
Callable* CallableOf(const std::function<R(Parameters...)>& function) {
    const auto* adapter = function.template target<CallableAdapter<R, Parameters...>>();
    return adapter ? adapter->callable.get() : nullptr;
}

template <class R, class... Parameters>
struct Convert<std::function<R(Parameters...)>> {
    using Function = std::function<R(Parameters...)>;
    using Adapter = CallableAdapter<R, Parameters...>;
    static constexpr ValueType type = detail::ObjectType<Callable>(ValueType::Function, true);

    static Value To(const Function& function) {
        if (!function) return {};
        if (const Object* callable = CallableOf(function)) return callable;
        const auto body = [function](std::span<const Value> arguments) {
            return Apply(function, arguments, std::index_sequence_for<Parameters...>());
        };
        return detail::MakeCallable(body, Adapter::spreads ? 0 : sizeof...(Parameters));
    }

    static Function From(const Value& value) {
        auto callable = std::static_pointer_cast<Callable>(detail::ReadShared(type, value));
        return callable ? Function(Adapter{std::move(callable)}) : nullptr;
    }

private:
    template <class P>
    static decltype(auto) Argument(const Value& value) {
        using T = std::decay_t<P>;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T&>(*detail::ReadObject(Convert<T>::type, value));
        } else {
            return Convert<T>::From(value);
        }
    }

    template <size_t... index>
    static Value Apply(const Function& function, [[maybe_unused]] std::span<const Value> arguments,
                       std::index_sequence<index...>) {
        const auto call = [&] {
            if constexpr (Adapter::spreads) {
                return function(Values(arguments.begin(), arguments.end()));
            } else {
                return [&](auto&&... read) { return function(read...); }(Argument<Parameters>(arguments[index])...);
            }
        };
        if constexpr (std::is_void_v<R>) {
            call();
            return {};
        } else {
            return ToValue(call());
        }
    }
};

}  // namespace runtime
