#pragma once

#include <map>
#include <typeindex>

#include "runtime/base/collections.h"
#include "runtime/base/event.h"
#include "script/call.h"

// Bindings: the lists that say what the scripts can reach.
//
// A parameter's type says what a script may pass. `T&` demands a live object; `T*`, `Ref<T>`, `std::shared_ptr<T>`
// and `std::function` also take nil, so the function must cope with null. A mutable reference to anything but an
// object is a `ref` parameter, a returned tuple is several results, and a trailing `Values` is an object array.

namespace script {

/// The values of the last parameters, for a script that leaves them out.
template <class... T>
runtime::Values Defaults(T&&... values) {
    return {runtime::ToValue(std::forward<T>(values))...};
}

/// Picks one of several overloads: `Select<int, bool>(&Door::Open)`.
template <class... P>
struct Selector {
    template <class R>
    constexpr auto operator()(R (*function)(P...)) const {
        return function;
    }
    template <class R, class C>
    constexpr auto operator()(R (C::*method)(P...)) const {
        return method;
    }
    template <class R, class C>
    constexpr auto operator()(R (C::*method)(P...) const) const {
        return method;
    }
};
template <class... P>
constexpr Selector<P...> Select;

/// What a name stands for on a class: one or more functions, or a property.
struct Member {
    /// With its class, for error messages.
    std::string fullName;
    /// The class that lists it.
    const runtime::ClassInfo* info = nullptr;
    /// Its place among all members; see `Api::MemberAt`.
    size_t number = 0;
    std::vector<Overload> overloads;
    runtime::Field property;
    bool isStaticProperty = false;
};

struct BoundClass {
    /// The name under which the constructors are kept.
    static constexpr const char* constructor = "new";

    void Add(const std::string& name, Overload overload, runtime::Values defaults);
    void Add(runtime::Field property, bool isStatic);

    const runtime::ClassInfo* info = nullptr;
    std::map<std::string, Member, std::less<>> members;
};

/// An event as a script sees it, with `:Add(f)` and `:Remove(f)`.
class EventHandle final : public runtime::Object {
public:
    template <class... P>
    EventHandle(runtime::Event<P...>& event, const runtime::Object* owner)
        : owner_(owner), event_(event), add_([](runtime::EventBase& base, const runtime::Value& handler) {
              using Event = runtime::Event<P...>;
              static_cast<Event&>(base).Add(runtime::FromValue<typename Event::Function>(handler));
          }) {}

    void Add(const runtime::Value& handler) { add_(Event(), handler); }
    void Remove(const runtime::Value& handler) { Event().Remove(handler.As<runtime::Callable>()); }
    void Clear() { Event().Clear(); }

    /// A property that gives the handle. Assigning a function replaces all handlers, and nil removes them.
    static runtime::Field Property(std::string name, std::function<std::shared_ptr<EventHandle>(runtime::Object&)> get);

private:
    runtime::EventBase& Event() const;

    runtime::Value owner_;
    runtime::EventBase& event_;
    void (*add_)(runtime::EventBase&, const runtime::Value&);
};

/// Lists the members of one class. Functions are pointers or lambdas without captures; a name given twice is
/// overloaded, and the first overload that takes the arguments as they stand is called.
template <class T>
class ClassBinding {
public:
    explicit ClassBinding(BoundClass& bound) : bound_(bound) {}

    template <class... P>
    ClassBinding& Constructor(runtime::Values defaults = {}) {
        if constexpr (std::is_base_of_v<runtime::Object, T>) {
            return Factory([](P... p) { return std::make_shared<T>(std::forward<P>(p)...); }, std::move(defaults));
        } else {
            return Factory([](P... p) { return T(std::forward<P>(p)...); }, std::move(defaults));
        }
    }
    /// A function that stands in for a constructor.
    template <class F>
    ClassBinding& Factory(F function, runtime::Values defaults = {}) {
        return Static(BoundClass::constructor, function, std::move(defaults));
    }

    /// A member function, or a function that takes the object first. Names such as "__add" are operators.
    template <class F>
    ClassBinding& Method(const char* name, F function, runtime::Values defaults = {}) {
        bound_.Add(name, detail::MakeOverload<true>(function), std::move(defaults));
        return *this;
    }
    template <class F>
    ClassBinding& Static(const char* name, F function, runtime::Values defaults = {}) {
        bound_.Add(name, detail::MakeOverload<false>(function), std::move(defaults));
        return *this;
    }

    /// A data member, to read and write. Fields of the class's description need not be listed.
    template <class M>
    ClassBinding& Field(const char* name, M member) {
        return Property(name, member, member);
    }
    /// Read-only without a setter. The getter may be a data member.
    template <class Getter, class Setter = std::nullptr_t>
    ClassBinding& Property(const char* name, Getter getter, Setter setter = nullptr) {
        bound_.Add(runtime::MakeField<T>(name, getter, setter), false);
        return *this;
    }

    /// Read-only when the variable is const.
    template <class V>
    ClassBinding& StaticField(const char* name, V* variable) {
        const auto get = [variable]() -> V& { return *variable; };
        if constexpr (std::is_const_v<V>) {
            return StaticProperty(name, get);
        } else {
            return StaticProperty(name, get, [variable](V value) { *variable = std::move(value); });
        }
    }
    template <class Getter, class Setter = std::nullptr_t>
    ClassBinding& StaticProperty(const char* name, Getter getter, Setter setter = nullptr) {
        using Convert = runtime::Convert<std::decay_t<decltype(getter())>>;
        runtime::Field field{name, &Convert::type, [getter](runtime::Object&) { return runtime::ToValue(getter()); }};
        if constexpr (!std::is_null_pointer_v<Setter>) {
            field.set = [setter](runtime::Object&, const runtime::Value& value) { setter(Convert::From(value)); };
        }
        bound_.Add(std::move(field), true);
        return *this;
    }
    template <class V>
    ClassBinding& Constant(const char* name, V value) {
        return StaticProperty(name, [value] { return value; });
    }

    /// A data member, or a function of the object that gives the event.
    template <class Getter>
    ClassBinding& Event(const char* name, Getter getter) {
        const auto get = [getter](runtime::Object& object) {
            return std::make_shared<EventHandle>(std::invoke(getter, runtime::Unbox<T>(object)), &object);
        };
        bound_.Add(EventHandle::Property(name, get), false);
        return *this;
    }
    template <class... P>
    ClassBinding& StaticEvent(const char* name, runtime::Event<P...>& event) {
        const auto get = [&event](runtime::Object&) { return std::make_shared<EventHandle>(event, nullptr); };
        bound_.Add(EventHandle::Property(name, get), true);
        return *this;
    }

private:
    BoundClass& bound_;
};

/// Everything that hangs under the global `Shell`.
class Api {
public:
    using Enumeration = std::vector<std::pair<std::string, int64_t>>;

    /// Runs the bindings on first use. Inline, since every call of a member from Lua asks for it.
    static const Api& Get() {
        static const Api api;
        return api;
    }

    /// Binds a class that has a description, or adds to a class that another list binds.
    template <class T>
    ClassBinding<T> Class() {
        return ClassBinding<T>(classes_[typeid(runtime::Stored<T>)]);
    }
    /// Binds a class that has none.
    template <class T, class Base = void>
    ClassBinding<T> Class(const char* name) {
        runtime::Describe<T, Base>{name};
        return Class<T>();
    }

    template <class E>
    void Enum(const char* name, std::initializer_list<std::pair<const char*, E>> members) {
        for (const auto& [member, value] : members)
            enumerations_[name].emplace_back(member, static_cast<int64_t>(value));
    }

    /// Also looks in the class's bases. Null when the scripts have no such member.
    const Member* FindMember(const runtime::ClassInfo* info, std::string_view name) const;
    /// Lua holds a member as the address of its entry in a list of all members: a script can replace anything that
    /// Lua holds, and such an address is checked quickly when it comes back.
    const void* AddressOf(const Member& member) const { return &members_[member.number]; }
    /// The member whose address that is, or null for any other.
    const Member* MemberAt(const void* address) const {
        const uintptr_t offset = reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(members_.data());
        const bool isEntry = offset < members_.size() * sizeof(Member*) && offset % sizeof(Member*) == 0;
        return isEntry ? members_[offset / sizeof(Member*)] : nullptr;
    }
    /// By name, so that a class comes before those nested in it.
    std::vector<const BoundClass*> classes() const;
    const std::map<std::string, Enumeration>& enumerations() const { return enumerations_; }

private:
    Api();

    std::map<std::type_index, BoundClass> classes_;
    std::map<std::string, Enumeration> enumerations_;
    std::vector<const Member*> members_;
};

/// Enters a binding list; each binding file has one of these at namespace scope.
struct Binding {
    explicit Binding(void (*bind)(Api&));
};

}  // namespace script
