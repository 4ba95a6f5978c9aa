/*
 * Searches object trees by name, prefix, path or predicate, and applies changes to whole subtrees.
 * Callbacks and activation may destroy or move objects during a walk, so the walks work on lists
 * of `Ref`, which turn null when their object goes, or check each index again. Searches for a
 * single object return null when nothing fits.
 */
#include "core/scene/object_extensions.h"

#include <algorithm>

#include "runtime/base/strings.h"
#include "script/override.h"

using runtime::Ref;
using runtime::SceneObject;
using runtime::Transform;

namespace Engine {
namespace {

using Objects = GameObjectExtensions::Objects;

// A copy, so that a predicate may change the parent's children while the caller loops over them.
Objects ChildrenOf(const SceneObject& parent) {
    Objects children;
    for (const auto& child : parent.children()) children.emplace_back(child.get());
    return children;
}

/// The predicate may destroy objects; those are left out.
Objects Walk(SceneObject& root, const GameObjectExtensions::Predicate& predicate, bool belowRejected) {
    Objects listed;
    // The root is neither tested nor listed. Siblings are listed together, then the last one's
    // subtree comes first: A with child a and B with child b give A, B, b, a. A parent thus stands
    // before its descendants.
    for (Objects stack{&root}; !stack.empty();) {
        const Ref<SceneObject> node = std::move(stack.back());
        stack.pop_back();
        if (!node) continue;
        for (const Ref<SceneObject>& child : ChildrenOf(*node)) {
            // An earlier predicate call may have destroyed this sibling. An empty predicate takes
            // every child that is left.
            const bool taken = child && (!predicate || predicate(*child));
            if (taken) listed.push_back(child);
            // This is where `WhereTree` and `Where` differ: the first skips all that lies below a
            // rejected child, the second searches on there.
            if (taken || belowRejected) stack.push_back(child);
        }
    }
    // A later predicate call may have destroyed an object that was already listed.
    std::erase_if(listed, [](const Ref<SceneObject>& object) { return !object; });
    return listed;
}

/// The root counts whether it is active or not.
template <class Test>
SceneObject* FirstActive(SceneObject& root, const Test& nameFits) {
    if (nameFits(root.name())) return &root;
    for (const auto& child : root.children()) {
        // An inactive child is passed over with its whole subtree. The search goes deep before it
        // goes wide, so a match below the first child beats the second child itself.
        if (SceneObject* found = child->activeSelf() ? FirstActive(*child, nameFits) : nullptr) return found;
    }
    return nullptr;
}

// "panel" becomes "Panel" and "Panel" becomes "panel". An empty name, or one that starts with a
// digit, stays as it is.
std::string WithInitialFlipped(const std::string& name) {
    const std::string initial = name.substr(0, 1);
    const std::string upper = runtime::ToUpper(initial);
    return (upper != initial ? upper : runtime::ToLower(initial)) + name.substr(initial.size());
}

/// Callbacks may change the children, so each index is checked anew.
template <class Visit>
void ForChildrenBackwards(const SceneObject& parent, const Visit& visit) {
    // Going backwards, the removal of the visited child does not shift those still to come. The
    // test happens before the decrement, so the unsigned index ends the loop at 0 without wrapping
    // into it.
    for (size_t index = parent.children().size(); index-- > 0;) {
        if (index < parent.children().size()) visit(*parent.children()[index]);
    }
}

}  // namespace

std::vector<Transform*> GameObjectExtensions::FindAllChild(Transform& root, const std::string& name) {
    OVERRIDABLE_STATIC(FindAllChild, root, name);
    std::vector<Transform*> found;
    for (const Ref<SceneObject>& object : FindAllChild(root.sceneObject(), name)) found.push_back(&object->transform());
    return found;
}

Objects GameObjectExtensions::FindAllChild(SceneObject& root, const std::string& name) {
    OVERRIDABLE_STATIC(FindAllChild, root, name);
    Objects found;
    for (SceneObject* object : root.Subtree()) {
        // The root is left out even when its own name matches.
        if (object != &root && object->name() == name) found.emplace_back(object);
    }
    return found;
}

Objects GameObjectExtensions::WhereTree(SceneObject& root, const Predicate& predicate) {
    OVERRIDABLE_STATIC(WhereTree, root, predicate);
    return Walk(root, predicate, false);
}

Objects GameObjectExtensions::Where(SceneObject& root, const Predicate& predicate) {
    OVERRIDABLE_STATIC(Where, root, predicate);
    return Walk(root, predicate, true);
}

void GameObjectExtensions::Traverse(SceneObject& root, const std::function<void(SceneObject&)>& action) {
    OVERRIDABLE_STATIC(Traverse, root, action);
    if (!action) return;
    // The list is complete before the first action runs, so objects that an action adds are not
    // visited.
    const Objects all = Where(root);
    // In reverse, descendants come before their ancestors, so an action may destroy its object
    // without costing the children their turn. The root itself gets no call.
    for (auto object = all.rbegin(); object != all.rend(); ++object) {
        if (*object) action(**object);
    }
}

runtime::Component& GameObjectExtensions::EnsureComponent(SceneObject& target, const runtime::ClassInfo& type) {
    OVERRIDABLE_STATIC(EnsureComponent, target, type);
    // A component that is already there is returned as it is, so repeated calls do not add a
    // second one.
    runtime::Component* existing = target.GetComponent(type);
    return existing ? *existing : target.AddComponent(type);
}

SceneObject* GameObjectExtensions::FindGameObject(SceneObject* target, const std::string& path) {
    OVERRIDABLE_STATIC(FindGameObject, target, path);
    // A null target gives null, which `FindGameObject2` relies on after a step that found nothing.
    const Transform* found = target ? target->transform().Find(path) : nullptr;
    return found ? &found->sceneObject() : nullptr;
}

SceneObject* GameObjectExtensions::FindGameObject2(SceneObject& target, const std::string& path) {
    OVERRIDABLE_STATIC(FindGameObject2, target, path);
    SceneObject* current = &target;
    // Each step is tried as written, then with the case of its first letter flipped: "panel.title"
    // also finds "Title" under "Panel". After a miss `current` is null, and the remaining steps
    // leave it so.
    for (const std::string& name : runtime::Split(path, ".")) {
        SceneObject* asWritten = FindGameObject(current, name);
        current = asWritten ? asWritten : FindGameObject(current, WithInitialFlipped(name));
    }
    return current;
}

SceneObject* GameObjectExtensions::FindGameObjbyName(SceneObject* root, const std::string& name) {
    OVERRIDABLE_STATIC(FindGameObjbyName, root, name);
    // Without a root the search is left to the scene; with one, the root itself may be the match.
    if (!root) return SceneObject::Find(name);
    return FirstActive(*root, [&](const std::string& own) { return own == name; });
}

SceneObject* GameObjectExtensions::FindFirstGameObjByPrefix(SceneObject* root, const std::string& prefix) {
    OVERRIDABLE_STATIC(FindFirstGameObjByPrefix, root, prefix);
    const auto fits = [&](const std::string& name) { return name.starts_with(prefix); };
    if (root) return FirstActive(*root, fits);
    // Here inactive top objects are skipped, whereas a root passed by the caller is searched even
    // when inactive.
    for (SceneObject* top : SceneObject::Roots()) {
        if (SceneObject* found = top->activeSelf() ? FirstActive(*top, fits) : nullptr) return found;
    }
    return nullptr;
}

void GameObjectExtensions::SetActiveRecursively(SceneObject& target, bool bActive) {
    OVERRIDABLE_STATIC(SetActiveRecursively, target, bActive);
    ForChildrenBackwards(target, [=](SceneObject& child) { SetActiveRecursively(child, bActive); });
    // Switching the children may run code that destroys the target, so this is checked again after
    // the loop.
    if (!target.IsDestroyed()) target.SetActive(bActive);
}

void GameObjectExtensions::SetLayerRecursively(SceneObject& target, int layer) {
    OVERRIDABLE_STATIC(SetLayerRecursively, target, layer);
    ForChildrenBackwards(target, [=](SceneObject& child) { SetLayerRecursively(child, layer); });
    target.SetLayer(layer);
}

void GameObjectExtensions::SetActiveFast(SceneObject& go, bool active) {
    OVERRIDABLE_STATIC(SetActiveFast, go, active);
    // Compares the object's own flag, not whether its parents are active, and skips the call when
    // nothing would change.
    if (go.activeSelf() != active) go.SetActive(active);
}

void GameObjectExtensions::SetActiveFast(runtime::Component* comp, bool active) {
    OVERRIDABLE_STATIC(SetActiveFast, comp, active);
    if (comp) SetActiveFast(comp->sceneObject(), active);
}

}  // namespace Engine

bool EngineObjectExtention::IsNull(const runtime::Value& o) {
    OVERRIDABLE_STATIC(IsNull, o);
    // Covers an empty value, a reference whose object is gone, and an object that still exists but
    // is marked as destroyed.
    return o.IsNull() || o.IsDangling() || (o.object() && o.object()->IsDestroyed());
}

void DropDuplicate(runtime::Component& duplicate) {
    duplicate.SetEnabled(false);
    SceneObject& object = duplicate.sceneObject();
    // An object kept across scenes loses just this component, so that whatever else it carries
    // survives; any other object goes as a whole.
    object.keptAcrossScenes() ? duplicate.Destroy() : object.Destroy();
}

// The path from below `parent` down to the transform. For B under A under Root, the parent Root
// gives "A/B". With null, or a parent that is not an ancestor, the recursion ends at the top
// object, which adds "", so the result is "/A/B".
std::string LFHierarchy::GetHierarchy(const Transform& transform, const Transform* parent) {
    OVERRIDABLE_STATIC(GetHierarchy, transform, parent);
    if (&transform == parent || !transform.parent()) return "";
    if (transform.parent() == parent) return transform.name();
    return GetHierarchy(*transform.parent(), parent) + "/" + transform.name();
}

std::string LFHierarchy::GetHierarchy(const SceneObject& gameObject, const SceneObject* parent) {
    OVERRIDABLE_STATIC(GetHierarchy, gameObject, parent);
    return GetHierarchy(gameObject.transform(), parent ? &parent->transform() : nullptr);
}
