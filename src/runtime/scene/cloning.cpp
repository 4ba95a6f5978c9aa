/*
 * Copies a scene object in two passes. The first builds the objects and components and notes which
 * copy stands for which original; the second fills in the fields and uses those notes to redirect
 * references. The order matters, because a field may refer to a component that comes later in the
 * hierarchy.
 */
#include "runtime/scene/cloning.h"

#include <unordered_map>

#include "runtime/base/class_info.h"

namespace runtime {
namespace {

class Cloner {
public:
    std::shared_ptr<SceneObject> Copy(const SceneObject& original) {
        std::shared_ptr<SceneObject> copy = SceneObject::CreateTemplate(original.name());
        CopyStructure(original, *copy);
        for (const auto& [from, to] : components_) CopyFields(*ClassInfo::Of(*from), *from, *to);
        return copy;
    }

private:
    void CopyStructure(const SceneObject& from, SceneObject& to) {
        copies_[&from] = &to;
        to.SetActive(from.activeSelf());
        to.SetLayer(from.layer());
        for (Component* component : from.components()) {
            const ClassInfo* info = ClassInfo::Find(typeid(*component));
            if (!info) throw std::logic_error(ClassNameOf(*component) + " has no description, so it cannot be copied");
            // The new object already has a transform. Adding a plain one gives that back, and
            // adding a derived one replaces it, so the pair is right either way.
            components_.emplace_back(component, &to.AddComponent(*info));
            copies_[component] = components_.back().second;
        }
        for (const auto& child : from.children())
            CopyStructure(*child, SceneObject::Create(child->name(), &to.transform()));
    }

    void CopyFields(const ClassInfo& info, Object& from, Object& to) {
        // A setter such as that of `enabled` may run here. It makes no callbacks, since the copy
        // is a template and therefore inactive.
        for (const Field* field : info.AllFields()) field->set(to, Remap(field->get(from)));
    }

    Value Remap(const Value& value) {
        Object* object = value.object();
        if (!object) return value;
        // This comes before the other cases, so that a reference into the original is redirected
        // and not copied as a value.
        if (const auto copy = copies_.find(object); copy != copies_.end()) return copy->second;

        if (const auto* collection = dynamic_cast<const Collection*>(object)) {
            const auto table = collection->IsSequence() ? Table::Sequence() : Table::Map();
            // The keys are taken over as they are; only the items are remapped.
            for (const auto& [key, item] : collection->Entries()) table->Append(key, Remap(item));
            return table;
        }
        // A record that a field gave us is a copy already.
        const ClassInfo* info = ClassInfo::Of(*object);
        if (info && info->IsRecord()) CopyFields(*info, *object, *object);
        // An object that files write out in full belongs to its field, as a record does.
        if (!info || info->IsRecord() || !info->create || info->base() || info->fields.empty()) return value;
        // What gets this far is owned by the field and needs a new object, or both components
        // would change the same one.
        const std::shared_ptr<Object> copy = info->create();
        CopyFields(*info, *object, *copy);
        return copy;
    }

    std::unordered_map<const Object*, Object*> copies_;
    std::vector<std::pair<Component*, Component*>> components_;
};

}  // namespace

std::shared_ptr<SceneObject> Clone(const SceneObject& original) { return Cloner().Copy(original); }

}  // namespace runtime
