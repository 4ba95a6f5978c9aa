#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string_view>

#include "runtime/base/class_info.h"
#include "runtime/base/collections.h"
#include "runtime/base/error.h"
#include "runtime/base/scoped.h"
#include "runtime/loop/task.h"

// Override slots: `Shell.Override(class, method, f)` replaces a method by a script function.
// An overridable method opens with one line, which names it and passes on its parameters:
//
//     OVERRIDABLE(AddTask, callBack, delay);         an instance method
//     OVERRIDABLE_STATIC(Split, path, std::ref(ext)) a static one; std::ref marks a `ref` parameter, which takes
//                                                    the function's next further result
//     OVERRIDABLE_ROUTINE(Load, name);               a coroutine (OVERRIDABLE_STATIC_ROUTINE for a static one)
//     OVERRIDABLE_NEW(Door, width);                  a constructor, whose slot is called "new"
//     OVERRIDABLE_CLEANUP(Release);                  a clean-up step, which the shell takes where no error may pass
//
// The slot's class is read from the enclosing function, so a line with the wrong name does not compile.
// In a class template with a parameter called `Self`, the class is that argument: so two classes can share one
// implementation and still have slots of their own.

namespace script {

class Environment;

/// "Namespace::Class::method", as a template argument.
struct SlotName {
    constexpr SlotName(std::string_view signature, std::string_view method, std::string_view slot) {
        size_t size = 0;
        for (const std::string_view part : {ClassIn(signature, method), std::string_view("::"), slot}) {
            for (const char c : part) text[size++] = c;
        }
    }

    static constexpr std::string_view ClassIn(std::string_view signature, std::string_view method) {
        constexpr size_t none = std::string_view::npos;
        const auto namesMethod = [&](std::string_view rest) {
            return rest.starts_with(method) && rest[method.size()] == '(';
        };
        size_t end = signature.find("::");
        while (end != none && !namesMethod(signature.substr(end + 2))) end = signature.find("::", end + 2);
        if (end == none) throw std::logic_error("the line names another method");

        if (const size_t self = signature.find("Self = "); self != none) {
            return signature.substr(self + 7, signature.find_first_of(";]", self) - self - 7);
        }
        const size_t begin = signature.find_last_of(" *&", end) + 1;
        return signature.substr(begin, end - begin);
    }

    char text[96] = {};
};

/// The slot of one method, shared by its overloads.
class Slot {
public:
    explicit Slot(const SlotName& name);

    /// The class is given with its namespace, joined by points. Throws when there is no such slot.
    static Slot& Named(const std::string& className, const std::string& method);
    /// Each as "Namespace.Class.method".
    static std::vector<std::string> AllNames();
    static void ClearAll();
    /// Empties the slots that hold a function of the environment, which is closing.
    static void ClearInto(const Environment& environment);

    /// Null empties the slot.
    void Set(std::shared_ptr<runtime::Callable> function);
    /// Not off the main thread, and not while the function itself runs: that is how it reaches the body it wraps.
    bool IsSet() const { return filled_.load(std::memory_order_relaxed) && AppliesHere(); }

    template <class R, class... Arguments>
    [[gnu::cold, gnu::noinline]] R Call(Arguments&&... arguments) {
        const runtime::Values& results = Run({Pass(arguments)...});
        [[maybe_unused]] size_t next = std::is_void_v<R> ? 0 : 1;
        (TakeBack(arguments, results, next), ...);
        if constexpr (!std::is_void_v<R>) return Result<R>(results.empty() ? runtime::Value() : results.front());
    }

    /// For a clean-up step, which runs in a destructor, at the end of a scope or on another path that cannot throw.
    /// An error of the function is logged, and then this gives false: the method's own body runs after all, so
    /// that the clean-up is done. Its body has to bear running twice, as it does when the function wraps it.
    template <class... Arguments>
    [[gnu::cold, gnu::noinline]] bool CallLogged(Arguments&&... arguments) {
        try {
            Call<void>(std::forward<Arguments>(arguments)...);
            return true;
        } catch (const std::exception& error) {
            runtime::ReportUnhandled(error);
            return false;
        }
    }

    /// When the function returns a routine, as it does when it wraps the method, that routine runs in its place.
    template <class Task, class... Arguments>
    [[gnu::cold, gnu::noinline]] Task CallRoutine(Arguments&&... arguments) {
        return Continue<Task>(Call<runtime::Value>(std::forward<Arguments>(arguments)...));
    }

private:
    bool AppliesHere() const;
    /// The results last until the next call, so a method can return a pointer or reference into them.
    const runtime::Values& Run(std::initializer_list<runtime::Value> arguments);

    template <class T>
    static runtime::Value Pass(const T& argument) {
        return runtime::ToValue(argument);
    }
    template <class T>
    static runtime::Value Pass(std::reference_wrapper<T> argument) {
        return runtime::ToValue(argument.get());
    }

    template <class T>
    static void TakeBack(const T&, const runtime::Values&, size_t&) {}
    template <class T>
    static void TakeBack(std::reference_wrapper<T> argument, const runtime::Values& results, size_t& next) {
        if (next < results.size()) argument.get() = runtime::FromValue<T>(results[next++]);
    }

    template <class R>
    R Result(const runtime::Value& value) {
        using T = std::remove_cvref_t<R>;
        if constexpr (std::is_reference_v<R> && std::is_base_of_v<runtime::Object, T>) {
            return static_cast<T&>(*runtime::detail::ReadObject(runtime::Convert<T>::type, value));
        } else if constexpr (std::is_same_v<T, std::optional<std::string_view>>) {
            if (value.IsNull()) return std::nullopt;
            return Result<std::string_view>(value);
        } else if constexpr (std::is_reference_v<R> || std::is_same_v<T, std::string_view>) {
            using Held = decltype(runtime::Convert<T>::From(value));
            const auto box = std::make_shared<runtime::Box<Held>>(runtime::Convert<T>::From(value));
            results_.push_back(box);
            return box->value;
        } else {
            return runtime::Convert<T>::From(value);
        }
    }

    template <class Task>
    Task Continue(runtime::Value returned) {
        if (!returned.As<runtime::Box<Task>>()) {
            if constexpr (std::is_void_v<typename Task::Result>) {
                co_return;
            } else {
                co_return runtime::FromValue<typename Task::Result>(returned);
            }
        }
        Task task = runtime::FromValue<Task>(returned);
        {
            const runtime::ScopedValue bypassed(running_, true);
            task.Begin();
        }
        co_return co_await task;
    }

    std::shared_ptr<runtime::Callable> function_;
    runtime::Values results_;
    std::atomic<bool> filled_ = false;
    bool running_ = false;
};

/// Being variables, all slots are registered before `main`.
template <SlotName name>
inline Slot slot{name};

}  // namespace script

#define QX_SLOT(method, name) ::script::slot<::script::SlotName(__PRETTY_FUNCTION__, #method, name)>

#define QX_OVERRIDE(returns, call, method, result, ...)                       \
    if (auto& qxSlot = QX_SLOT(method, #method); qxSlot.IsSet()) [[unlikely]] \
    returns qxSlot.template call<result>(__VA_ARGS__)

#define OVERRIDABLE(method, ...) \
    QX_OVERRIDE(return, Call, method, decltype(method(__VA_ARGS__)), this __VA_OPT__(, ) __VA_ARGS__)
#define OVERRIDABLE_STATIC(method, ...) QX_OVERRIDE(return, Call, method, decltype(method(__VA_ARGS__)), __VA_ARGS__)
#define OVERRIDABLE_ROUTINE(method, ...) \
    QX_OVERRIDE(co_return co_await, CallRoutine, method, decltype(method(__VA_ARGS__)), this __VA_OPT__(, ) __VA_ARGS__)
#define OVERRIDABLE_STATIC_ROUTINE(method, ...) \
    QX_OVERRIDE(co_return co_await, CallRoutine, method, decltype(method(__VA_ARGS__)), __VA_ARGS__)
#define OVERRIDABLE_CLEANUP(method, ...)                                                                               \
    static_assert(std::is_void_v<decltype(method(__VA_ARGS__))>, "a clean-up step gives nothing");                     \
    if (auto& qxSlot = QX_SLOT(method, #method); qxSlot.IsSet() && qxSlot.CallLogged(this __VA_OPT__(, ) __VA_ARGS__)) \
        [[unlikely]]                                                                                                   \
    return
#define OVERRIDABLE_NEW(type, ...)                                          \
    if (auto& qxSlot = QX_SLOT(type, "new"); qxSlot.IsSet()) [[unlikely]] { \
        qxSlot.template Call<void>(this __VA_OPT__(, ) __VA_ARGS__);        \
        return;                                                             \
    }
