#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/base/convert.h"

namespace runtime {

/// A named, typed member that can be read and written without knowing the class.
struct Field {
    std::string name;
    const ValueType* type = nullptr;
    std::function<Value(Object&)> get;
    /// Empty when the member cannot be written.
    std::function<void(Object&, const Value&)> set;
    bool forScripts = true;
};

/// A field over a data member, or over a getter and a setter (null for none). Both are called with the `T`.
template <class T, class Getter, class Setter>
Field MakeField(std::string name, Getter getter, Setter setter) {
    using Member = std::decay_t<std::invoke_result_t<Getter, T&>>;
    Field field{std::move(name), &Convert<Member>::type};
    field.get = [getter](Object& object) { return ToValue(std::invoke(getter, Unbox<T>(object))); };
    if constexpr (std::is_member_object_pointer_v<Setter>) {
        field.set = [setter](Object& object, const Value& value) {
            Unbox<T>(object).*setter = Convert<Member>::From(value);
        };
    } else if constexpr (!std::is_null_pointer_v<Setter>) {
        field.set = [setter](Object& object, const Value& value) {
            std::invoke(setter, Unbox<T>(object), Convert<Member>::From(value));
        };
    }
    return field;
}

/// The one description of a class, shared by scene files, cloning and bindings. See `Describe`.
class ClassInfo final : public Object {
public:
    using Receiver = std::function<void(Object&, const std::string&)>;

    /// Gives the description of a type, entering it on the first call.
    static ClassInfo& Declare(const ValueType& type, std::string name, const std::type_info* base);
    static const ClassInfo* Find(const std::type_info& type);
    /// By full name, or by the part after the namespace.
    static const ClassInfo* Find(std::string_view name);
    /// The most derived described class of an object.
    static const ClassInfo* Of(const Object& object);
    static std::vector<const ClassInfo*> All();

    const ClassInfo* base() const { return baseType_ ? Find(*baseType_) : nullptr; }
    const std::type_info& type() const { return *type_->type; }
    bool IsRecord() const { return type_->kind == ValueType::Record; }
    bool IsA(const std::type_info& ancestor) const;
    bool IsInstance(const Object& object) const { return type_->holds(object); }
    std::string ShortName() const { return name.substr(name.rfind('.') + 1); }
    std::string ToString() const override { return name; }
    std::string KindName() const override { return "class"; }

    /// These three include what the class inherits; its bases' fields come first.
    std::vector<const Field*> AllFields() const;
    const Field* FindField(std::string_view fieldName) const;
    const Receiver* FindReceiver(std::string_view message) const;

    /// With its namespace, joined by points.
    std::string name;
    /// Null for a class that cannot be made without arguments.
    std::shared_ptr<Object> (*create)() = nullptr;
    std::vector<Field> fields;
    std::vector<std::pair<std::string, Receiver>> receivers;

private:
    const ValueType* type_ = nullptr;
    const std::type_info* baseType_ = nullptr;
};

/// The described name, or else the compiler's.
std::string ClassNameOf(const std::type_info& type);
std::string ClassNameOf(const Object& object);
/// The described name, or else a word of the scripts' own: the compiler's name without its namespace, as the
/// script API lists it, or "handle" for an instance of a template and the like, which no script could look up.
std::string ScriptNameOf(const std::type_info& type);

/// Describes a class. It initialises a static member, which lets it name private fields:
///
///     const Description Lamp::description = Describe<Lamp, Component>("Lamp").Field("power", &Lamp::power_);
template <class T, class Base = void>
class Describe {
public:
    explicit Describe(std::string name)
        : info_(ClassInfo::Declare(Convert<T>::type, std::move(name), std::is_void_v<Base> ? nullptr : &typeid(Base))) {
        if constexpr (std::is_default_constructible_v<T>) {
            info_.create = []() -> std::shared_ptr<Object> { return std::make_shared<Stored<T>>(); };
        }
    }

    /// A field that scene files set and clones copy. Scripts read and write it when the class is bound.
    template <class Member>
    Describe& Field(std::string name, Member member) {
        return Field(std::move(name), member, member);
    }
    template <class Getter, class Setter>
    Describe& Field(std::string name, Getter getter, Setter setter) {
        info_.fields.push_back(MakeField<T>(std::move(name), getter, setter));
        return *this;
    }

    /// The same, but kept from the scripts.
    template <class... Accessors>
    Describe& HiddenField(std::string name, Accessors... accessors) {
        Field(std::move(name), accessors...);
        info_.fields.back().forScripts = false;
        return *this;
    }

    /// A method that native messages and delayed calls find by name. It takes one text or nothing.
    template <class Method>
    Describe& Message(std::string name, Method method) {
        info_.receivers.emplace_back(std::move(name), [method](Object& object, const std::string& text) {
            if constexpr (std::is_invocable_v<Method, T&>) {
                std::invoke(method, Unbox<T>(object));
            } else {
                std::invoke(method, Unbox<T>(object), text);
            }
        });
        return *this;
    }

    operator const ClassInfo*() const { return &info_; }

private:
    ClassInfo& info_;
};

/// A class is given as itself or by name.
template <>
struct Convert<ClassInfo> {
    static constexpr ValueType type{ValueType::Class};
    static Value To(const ClassInfo& info) { return static_cast<const Object*>(&info); }
    static const ClassInfo& From(const Value& value);
};

}  // namespace runtime
