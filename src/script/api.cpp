/*
 * Gathers the binding lists and turns them into one table of what scripts can reach. Binding
 * objects only record their functions; the Api constructor runs them all, joins the result with
 * the class descriptions, and numbers the members. After that the table stays unchanged, and
 * lookups walk from a class up through its bases.
 */
#include "script/api.h"

#include <algorithm>

namespace script {
namespace {

std::vector<void (*)(Api&)>& Lists() {
    // Local to the function because Binding objects in several source files use it during static
    // initialization, whose order across files is not fixed.
    static std::vector<void (*)(Api&)> lists;
    return lists;
}

}  // namespace

Binding::Binding(void (*bind)(Api&)) { Lists().push_back(bind); }

void BoundClass::Add(const std::string& name, Overload overload, runtime::Values defaults) {
    overload.defaults = std::move(defaults);
    // Order matters: overloads are tried in the order they were added.
    members[name].overloads.push_back(std::move(overload));
}

void BoundClass::Add(runtime::Field property, bool isStatic) {
    Member& member = members[property.name];
    member.property = std::move(property);
    member.isStaticProperty = isStatic;
}

runtime::EventBase& EventHandle::Event() const {
    // The event is held by bare reference, so its owner must be checked before each use.
    if (owner_.IsDangling()) throw std::logic_error("the event's object has been destroyed");
    return event_;
}

runtime::Field EventHandle::Property(std::string name,
                                     std::function<std::shared_ptr<EventHandle>(runtime::Object&)> get) {
    return {std::move(name), &runtime::Convert<EventHandle>::type, get,
            [get](runtime::Object& object, const runtime::Value& handler) {
                runtime::FromValue<std::function<void()>>(handler);  // A wrong value must not cost the handlers.
                get(object)->Clear();
                get(object)->Add(handler);
            }};
}

Api::Api() {
    Class<EventHandle>("Runtime.Event")
        .Method("Add", &EventHandle::Add)
        .Method("Remove", &EventHandle::Remove)
        .Method("Clear", &EventHandle::Clear);
    for (const auto bind : Lists()) bind(*this);

    for (const runtime::ClassInfo* info : runtime::ClassInfo::All()) {
        const auto found = classes_.find(info->type());
        if (found == classes_.end()) continue;
        BoundClass& bound = found->second;
        bound.info = info;
        for (const runtime::Field& field : info->fields) {
            // A name that a binding list has already given wins over the described field.
            if (field.forScripts && !bound.members.contains(field.name)) bound.Add(field, false);
        }
        for (auto& [name, member] : bound.members) {
            member.fullName = info->name + "." + name;
            member.info = info;
        }
    }
    for (auto& [type, bound] : classes_) {
        if (!bound.info) throw std::logic_error(std::string("a bound class has no name: ") + type.name());
        for (auto& [name, member] : bound.members) {
            // The number equals the index in the list, which lets AddressOf and MemberAt undo each
            // other. The stored pointers stay valid because map nodes do not move.
            member.number = members_.size();
            members_.push_back(&member);
        }
    }
}

const Member* Api::FindMember(const runtime::ClassInfo* info, std::string_view name) const {
    if (!info) return nullptr;
    if (const auto bound = classes_.find(info->type()); bound != classes_.end()) {
        const auto member = bound->second.members.find(name);
        if (member != bound->second.members.end()) return &member->second;
    }
    // Constructors are not inherited, or asking a derived class for one would build its base.
    return name == BoundClass::constructor ? nullptr : FindMember(info->base(), name);
}

std::vector<const BoundClass*> Api::classes() const {
    std::vector<const BoundClass*> sorted;
    for (const auto& [type, bound] : classes_) sorted.push_back(&bound);
    std::ranges::sort(sorted, {}, [](const BoundClass* bound) -> const std::string& { return bound->info->name; });
    return sorted;
}

}  // namespace script
