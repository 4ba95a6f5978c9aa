#pragma once

#include <cstring>
#include <tuple>

#include "runtime/base/class_info.h"
#include "runtime/loop/task.h"

// How a call from a script reaches a C++ function. Bindings use it through api.h.

struct lua_State;

namespace script {

/// The arguments and results of one call from a script. Positions count from 0, with the object first.
class Call {
public:
    explicit Call(lua_State* state) : state_(state) {}

    runtime::Value At(int position);
    /// The trailing arguments as an object array. A lone sequence stands for its items, and a lone nil for none.
    runtime::Values Rest(int position);
    // Shortcuts for the commonest types; they give what `FromValue` would.
    int64_t IntegerAt(int position, int64_t lowest, int64_t highest);
    double NumberAt(int position);
    runtime::Object* ObjectAt(int position, const runtime::ValueType& type);

    void Return(const runtime::Value& value);
    void ReturnInteger(int64_t number);
    void ReturnNumber(double number);

    /// The position being read, to blame for an error; -1 once the function runs.
    int reading = -1;
    int results = 0;
    /// The class of the object that comes first, when one does. An error names it rather than the C++ type that
    /// the function takes, which may be a base that scripts do not know.
    const runtime::ClassInfo* selfClass = nullptr;

private:
    lua_State* state_;
};

/// One C++ function behind a name.
struct Overload {
    void (*invoke)(const Overload&, Call&) = nullptr;
    /// The function or member pointer.
    alignas(void*) std::byte target[2 * sizeof(void*)] = {};
    std::vector<const runtime::ValueType*> parameters;
    /// Null for none, or for several.
    const runtime::ValueType* result = nullptr;
    /// For the last parameters, not counting a trailing object array.
    runtime::Values defaults;
    /// The last parameter is an object array.
    bool takesRest = false;
    bool takesSelf = false;
};

namespace detail {

template <class T>
constexpr bool isTuple = requires {
    std::tuple_size<T>::value;
}
&&!requires(T sequence) { sequence.data(); };

template <class Result>
void Return(Call& call, Result&& result) {
    using T = std::decay_t<Result>;
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        call.ReturnInteger(static_cast<int64_t>(result));
    } else if constexpr (std::is_floating_point_v<T>) {
        call.ReturnNumber(result);
    } else if constexpr (isTuple<T>) {
        std::apply([&](auto&... parts) { (Return(call, parts), ...); }, result);
    } else {
        call.Return(runtime::ToValue(std::forward<Result>(result)));
    }
}

/// Reads one argument and holds it during the call.
template <class P, bool isSelf, bool isLast>
struct Argument {
    using T = std::remove_cvref_t<P>;
    using Convert = runtime::Convert<T>;

    static constexpr bool isMutable = std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;
    static constexpr bool inPlace = (std::is_reference_v<P> && Convert::type.kind == runtime::ValueType::Reference &&
                                     std::is_base_of_v<runtime::Object, T>) ||
                                    (isSelf && isMutable);
    static constexpr bool isRest = isLast && !isMutable && std::is_same_v<T, runtime::Values>;

    static decltype(auto) Read(Call& call, int position) {
        if constexpr (inPlace) {
            return runtime::Unbox<T>(*call.ObjectAt(position, Convert::type));
        } else if constexpr (isRest) {
            return call.Rest(position);
        } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            return static_cast<T>(call.IntegerAt(position, Convert::Limits::min(), Convert::Limits::max()));
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(call.NumberAt(position));
        } else {
            return Convert::From(call.At(position));
        }
    }

    Argument(Call& call, int position) : held(Read(call, position)) {}

    decltype(auto) Get() {
        if constexpr (inPlace || isMutable) {
            return (held);
        } else {
            return std::move(held);
        }
    }

    /// A mutable reference is a `ref` parameter: its value comes back as a further result.
    void GiveBack(Call& call) {
        if constexpr (isMutable && !inPlace) Return(call, held);
    }

    decltype(Read(std::declval<Call&>(), 0)) held;
};

/// A script may start a method's routine on any component, so the routine has to keep its object in memory.
runtime::Routine KeepingAlive(std::shared_ptr<runtime::Object> object, runtime::Routine routine);

template <class Target, bool takesSelf, class R, class... P>
struct Thunk {
    template <class... Arguments>
    static void Run(Target target, Call& call, Arguments&&... arguments) {
        call.reading = -1;
        if constexpr (std::is_void_v<R>) {
            std::invoke(target, arguments.Get()...);
        } else if constexpr (std::is_same_v<R, runtime::Routine> && std::is_member_pointer_v<Target>) {
            const auto self = [](auto& first, auto&...) { return first.held.shared_from_this(); }(arguments...);
            Return(call, KeepingAlive(self, std::invoke(target, arguments.Get()...)));
        } else {
            Return(call, std::invoke(target, arguments.Get()...));
        }
        (arguments.GiveBack(call), ...);
    }

    template <size_t... position>
    static void Invoke(const Overload& overload, Call& call) {
        Target target;
        std::memcpy(&target, overload.target, sizeof target);
        Run(target, call, Argument < P, takesSelf && position == 0, position + 1 == sizeof...(P) > (call, position)...);
    }

    template <size_t... position>
    static Overload Make(Target target, std::index_sequence<position...>) {
        Overload overload{&Invoke<position...>};
        std::memcpy(overload.target, &target, sizeof target);
        overload.parameters = {&runtime::Convert<std::remove_cvref_t<P>>::type...};
        if constexpr (!std::is_void_v<R> && !isTuple<std::decay_t<R>>)
            overload.result = &runtime::Convert<std::decay_t<R>>::type;
        overload.takesRest = (Argument<P, false, position + 1 == sizeof...(P)>::isRest || ...);
        overload.takesSelf = takesSelf;
        return overload;
    }
};

template <bool takesSelf, class R, class... P>
Overload MakeOverload(R (*function)(P...)) {
    return Thunk<decltype(function), takesSelf, R, P...>::Make(function, std::index_sequence_for<P...>());
}
template <bool, class R, class C, class... P>
Overload MakeOverload(R (C::*method)(P...)) {
    return Thunk<decltype(method), true, R, C&, P...>::Make(method, std::index_sequence_for<C, P...>());
}
template <bool, class R, class C, class... P>
Overload MakeOverload(R (C::*method)(P...) const) {
    return Thunk<decltype(method), true, R, const C&, P...>::Make(method, std::index_sequence_for<C, P...>());
}
template <bool takesSelf, class Lambda>
requires std::is_class_v<Lambda> Overload MakeOverload(Lambda lambda) { return MakeOverload<takesSelf>(+lambda); }

}  // namespace detail
}  // namespace script
