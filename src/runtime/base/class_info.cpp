/*
 * Holds the process-wide register of described classes and answers questions about them by C++
 * type, by name or by live object. Declare fills it, usually while static descriptions are
 * initialised, and the lookups read it under one lock. Inheritance is not stored as pointers: each
 * class knows its base's type and looks it up when asked, so a base may be declared after its
 * derived class. Field and receiver searches climb that chain.
 */
#include "runtime/base/class_info.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include <cxxabi.h>

namespace runtime {
namespace {

// The mutex is recursive because Of calls Find, and IsA reaches it through base(), with the lock
// already held. The pointers in the other two maps lead into byType, whose elements stay in place
// when it grows.
struct Registry {
    std::recursive_mutex mutex;
    std::unordered_map<std::type_index, ClassInfo> byType;
    std::map<std::string, const ClassInfo*, std::less<>> byName;
    /// For types without a description of their own: the nearest base that has one.
    std::unordered_map<std::type_index, const ClassInfo*> nearest;
};

// Created on first use, so descriptions in other files can register during static initialisation
// in whatever order they run.
Registry& Classes() {
    static Registry registry;
    return registry;
}

}  // namespace

ClassInfo& ClassInfo::Declare(const ValueType& type, std::string name, const std::type_info* base) {
    const std::lock_guard lock(Classes().mutex);
    ClassInfo& info = Classes().byType[*type.type];
    // A type already entered keeps its first name and base; the arguments of a later call are
    // ignored.
    if (info.type_) return info;
    info.type_ = &type;
    info.baseType_ = base;
    info.name = std::move(name);
    Classes().byName[info.name] = &info;
    // A new class may be a nearer base than a cached answer, or the first match where null was
    // cached.
    Classes().nearest.clear();
    return info;
}

const ClassInfo* ClassInfo::Find(const std::type_info& type) {
    const std::lock_guard lock(Classes().mutex);
    const auto found = Classes().byType.find(type);
    return found == Classes().byType.end() ? nullptr : &found->second;
}

// Tries the exact name, then the name under "Runtime.", then the last part of each full name. In
// that last step the alphabetically first full name wins. The ending alone is not enough:
// "Game.BigLamp" ends with "Lamp", but its short name is "BigLamp".
const ClassInfo* ClassInfo::Find(std::string_view name) {
    const std::lock_guard lock(Classes().mutex);
    const auto& byName = Classes().byName;
    if (const auto found = byName.find(name); found != byName.end()) return found->second;
    if (const auto found = byName.find("Runtime." + std::string(name)); found != byName.end()) return found->second;
    for (const auto& [fullName, info] : byName) {
        if (fullName.ends_with(name) && info->ShortName() == name) return info;
    }
    return nullptr;
}

const ClassInfo* ClassInfo::Of(const Object& object) {
    const std::lock_guard lock(Classes().mutex);
    if (const ClassInfo* exact = Find(typeid(object))) return exact;
    // The null entry goes in first and is improved by the loop, so an object with no described
    // base is also remembered and not searched for again.
    const auto [entry, isNew] = Classes().nearest.try_emplace(typeid(object), nullptr);
    if (!isNew) return entry->second;
    for (const auto& [name, info] : Classes().byName) {
        // Replaces the candidate only with a class derived from it, so the result does not depend
        // on the order of names.
        if (info->IsInstance(object) && (!entry->second || info->IsA(entry->second->type()))) entry->second = info;
    }
    return entry->second;
}

std::vector<const ClassInfo*> ClassInfo::All() {
    const std::lock_guard lock(Classes().mutex);
    std::vector<const ClassInfo*> all;
    for (const auto& [name, info] : Classes().byName) all.push_back(info);
    return all;
}

bool ClassInfo::IsA(const std::type_info& ancestor) const {
    return type() == ancestor || (base() && base()->IsA(ancestor));
}

// The pointers lead into the `fields` vectors, so adding a field to one of these classes can
// invalidate them.
std::vector<const Field*> ClassInfo::AllFields() const {
    std::vector<const Field*> all = base() ? base()->AllFields() : std::vector<const Field*>();
    for (const Field& field : fields) all.push_back(&field);
    return all;
}

// The class's own fields come before its base's, so a field that reuses an inherited name hides
// the inherited one.
const Field* ClassInfo::FindField(std::string_view fieldName) const {
    for (const Field& field : fields) {
        if (field.name == fieldName) return &field;
    }
    return base() ? base()->FindField(fieldName) : nullptr;
}

const ClassInfo::Receiver* ClassInfo::FindReceiver(std::string_view message) const {
    for (const auto& [receiverName, receiver] : receivers) {
        if (receiverName == message) return &receiver;
    }
    return base() ? base()->FindReceiver(message) : nullptr;
}

std::string ClassNameOf(const std::type_info& type) {
    if (const ClassInfo* info = ClassInfo::Find(type)) return info->name;
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    std::string name = demangled ? demangled.get() : type.name();
    // Each pair of colons shrinks to one point, and the search resumes there: "a::b::c" becomes
    // "a.b::c", then "a.b.c".
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at)) name.replace(at, 2, ".");
    return name;
}

std::string ClassNameOf(const Object& object) { return ClassNameOf(typeid(object)); }

std::string ScriptNameOf(const std::type_info& type) {
    if (const ClassInfo* info = ClassInfo::Find(type)) return info->name;
    const std::string name = ClassNameOf(type);
    const std::string last = name.substr(name.rfind('.') + 1);
    const bool isPlain =
        !last.empty() && std::ranges::all_of(last, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
    return isPlain ? last : "handle";
}

const ClassInfo& Convert<ClassInfo>::From(const Value& value) {
    if (const auto* info = value.As<ClassInfo>()) return *info;
    // Anything but a class or a text fails here, so the text can be dereferenced below.
    if (!value.text()) detail::ThrowMismatch(type, value);
    if (const ClassInfo* info = ClassInfo::Find(*value.text())) return *info;
    throw std::invalid_argument("there is no class '" + *value.text() + "'");
}

}  // namespace runtime
