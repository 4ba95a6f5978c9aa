/*
 * Keeps the tree of scene objects and the components on them. A parent owns its children and the
 * world owns the roots; a template belongs to neither and is never active. Changes to the tree or
 * to the active flags are made first, and callbacks follow, so that these find a finished state.
 * As a callback may add, remove or destroy things, the walks that make callbacks go over copied
 * lists. Objects that are being destroyed refuse new components and new parents.
 */
#include "runtime/scene/scene_object.h"

#include <algorithm>

#include "runtime/base/class_info.h"
#include "runtime/base/error.h"
#include "runtime/scene/cloning.h"
#include "runtime/scene/world.h"

namespace runtime {
namespace {

/// Walks of the hierarchy recurse, and a script must not be able to exhaust the stack with one.
constexpr int maxDepth = 1000;

// No object has depth 0 and a root has depth 1.
int DepthOf(const SceneObject* object) { return object ? DepthOf(object->parent()) + 1 : 0; }

int HeightOf(const SceneObject& object) {
    int below = 0;
    for (const auto& child : object.children()) below = std::max(below, HeightOf(*child));
    return below + 1;
}

void CollectSubtree(SceneObject& object, bool includeInactive, std::vector<SceneObject*>& objects) {
    // An inactive object hides its whole branch. The object's own flag is asked, so the active
    // parts of a template can still be walked although nothing in it is active in the hierarchy.
    if (!includeInactive && !object.activeSelf()) return;
    objects.push_back(&object);
    for (const auto& child : object.children()) CollectSubtree(*child, includeInactive, objects);
}

// Matches the first part of the path among the candidates and the rest strictly level by level
// below the match. For "A/B", an A without a child B is passed over and the next A is tried. Only
// when this whole level fails, and `atAnyDepth` is set, does the search for the full path start
// again one level down, so a match at this level wins over one below it.
SceneObject* FindActive(const SceneObject::Children& candidates, std::string_view path, bool atAnyDepth) {
    const size_t slash = path.find('/');
    for (const auto& candidate : candidates) {
        if (!candidate->activeInHierarchy() || candidate->name() != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return candidate.get();
        if (SceneObject* found = FindActive(candidate->children(), path.substr(slash + 1), false)) return found;
    }
    for (const auto& candidate : candidates) {
        if (!atAnyDepth || !candidate->activeInHierarchy()) continue;
        if (SceneObject* found = FindActive(candidate->children(), path, true)) return found;
    }
    return nullptr;
}

std::vector<Component*> Instances(const ClassInfo& type, std::vector<Component*> components) {
    std::erase_if(components, [&](const Component* component) { return !type.IsInstance(*component); });
    return components;
}

Component* FirstOf(const std::vector<Component*>& components) { return components.empty() ? nullptr : components[0]; }

/// From the back, where objects that come and go usually are.
SceneObject::Children::iterator PlaceOf(const SceneObject& object, SceneObject::Children& list) {
    const auto found =
        std::find_if(list.rbegin(), list.rend(), [&](const auto& each) { return each.get() == &object; });
    // The base of a reverse iterator lies one place after its element, hence the step. For index 1
    // of 3, `found` is one step from the back, `next` is two, and its base is index 1 again. The
    // object must be in the list, as there is no step beyond the end.
    return std::next(found).base();
}

}  // namespace

const Description SceneObject::description = Describe<SceneObject, EngineObject>("Runtime.SceneObject");

SceneObject::SceneObject(std::string name) {
    SetName(std::move(name));
    // The transform takes the front place, and `Attach` keeps it there when it puts in another.
    components_.push_back(std::make_shared<Transform>());
    transform().object_ = this;
}

SceneObject::~SceneObject() {
    // Somebody may share a part of a template, and must not find its way back here.
    for (const auto& child : children_) child->parent_ = nullptr;
    for (const auto& component : components_) component->object_ = nullptr;
}

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    return World::Get().Adopt(CreateTemplate(std::move(name)), parent);
}

std::shared_ptr<SceneObject> SceneObject::CreateTemplate(std::string name) {
    return std::shared_ptr<SceneObject>(new SceneObject(std::move(name)));
}

SceneObject& SceneObject::Instantiate(const SceneObject& original, Transform* parent, bool keepWorldPlacement) {
    // The copy stays an inactive template until it is adopted, so its name and placement are set
    // before any of its callbacks run.
    std::shared_ptr<SceneObject> copy = Clone(original);
    copy->SetName(original.name() + "(Clone)");
    // Without a parent of its own, the copy would lose what the original's parents add to its
    // placement, so the world placement is used then too.
    if (keepWorldPlacement || (!parent && original.parent())) {
        const Transform& from = original.transform();
        Transform& to = copy->transform();
        // World values are turned into the new parent's space. With a parent at x = 5 that is
        // neither turned nor scaled, an original at x = 7 gives a local x of 2.
        to.SetLocalPosition(parent ? parent->InverseTransformPoint(from.position()) : from.position());
        to.SetLocalRotation(parent ? parent->rotation().Inverse() * from.rotation() : from.rotation());
        to.SetLocalScale(parent ? Unscale(from.worldScale(), parent->worldScale()) : from.worldScale());
    }
    return World::Get().Adopt(std::move(copy), parent);
}

SceneObject* SceneObject::Find(std::string_view path) {
    const bool fromTop = path.starts_with('/');
    // `fromTop` also serves as the number of characters to skip: 1 for the leading slash,
    // otherwise 0. With the slash, the path has to begin at a root.
    return FindActive(World::Get().roots(), path.substr(fromTop), !fromTop);
}

std::vector<SceneObject*> SceneObject::Roots() {
    std::vector<SceneObject*> roots;
    for (const auto& root : World::Get().roots()) roots.push_back(root.get());
    return roots;
}

std::vector<Component*> SceneObject::FindAllOfType(const ClassInfo& type) {
    std::vector<Component*> all;
    for (const SceneObject* root : Roots()) {
        for (Component* component : root->GetComponentsInChildren(type)) all.push_back(component);
    }
    return all;
}

std::string SceneObject::path() const { return parent_ ? parent_->path() + "/" + name() : name(); }

std::vector<SceneObject*> SceneObject::Subtree(bool includeInactive) const {
    std::vector<SceneObject*> objects;
    CollectSubtree(const_cast<SceneObject&>(*this), includeInactive, objects);
    return objects;
}

void SceneObject::SetActive(bool active) {
    // Below an inactive parent only the object's own flag changes. `RefreshActive` then finds no
    // difference and makes no callbacks.
    if (std::exchange(activeSelf_, active) != active) RefreshActive();
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::invalid_argument("a layer runs from 0 to 31");
    // The children keep their own layers.
    layer_ = layer;
}

Component& SceneObject::AddComponent(const ClassInfo& type) {
    // The cast below is unchecked and relies on this test.
    if (!type.create || !type.IsA(typeid(Component))) {
        throw std::invalid_argument(type.name + " cannot be added as a component");
    }
    return Attach(std::static_pointer_cast<Component>(type.create()));
}

Component& SceneObject::Attach(std::shared_ptr<Component> component) {
    if (dying_) throw std::logic_error(name() + " is being destroyed");
    Component& attached = *component;
    if (auto* replacement = dynamic_cast<Transform*>(&attached)) {
        Transform& old = transform();
        // An object has one transform. Asking for the same class again, or for a plain one, gives
        // back the present transform and drops the new one.
        if (typeid(attached) == typeid(old) || typeid(attached) == typeid(Transform)) return old;
        const Vector3 position = old.localPosition();
        attached.object_ = this;
        // After the swap the new transform is at the front and `component` holds the old one,
        // which still knows its object while its last callbacks run.
        std::swap(components_.front(), component);
        replacement->SetLocalPosition(position);
        replacement->SetLocalRotation(old.localRotation());
        replacement->SetLocalScale(old.localScale());
        old.Finish();
        World::Get().Bury(std::move(component));
    } else {
        attached.object_ = this;
        components_.push_back(std::move(component));
    }
    // On an active object, `OnCreate` and `OnEnable` run here, before the caller gets the
    // component.
    attached.Refresh();
    return attached;
}

void SceneObject::Remove(Component& component) {
    // The world takes its share before the list gives up its own, since the component may be in
    // the middle of one of its methods.
    World::Get().Bury(Share(component));
    std::erase(components_, Share(component));
}

std::vector<Component*> SceneObject::components() const {
    // A copy, so that callers can run callbacks that add or remove components during their walk.
    std::vector<Component*> snapshot;
    for (const auto& component : components_) snapshot.push_back(component.get());
    return snapshot;
}

std::vector<Component*> SceneObject::ComponentsBelow(bool includeInactive) const {
    std::vector<Component*> all;
    for (const SceneObject* object : Subtree(includeInactive)) {
        for (const auto& component : object->components_) all.push_back(component.get());
    }
    return all;
}

Component* SceneObject::GetComponent(const ClassInfo& type) const { return FirstOf(GetComponents(type)); }

std::vector<Component*> SceneObject::GetComponents(const ClassInfo& type) const {
    return Instances(type, components());
}

std::vector<Component*> SceneObject::GetComponentsInChildren(const ClassInfo& type, bool includeInactive) const {
    return Instances(type, ComponentsBelow(includeInactive));
}

Component* SceneObject::GetComponentInChildren(const ClassInfo& type, bool includeInactive) const {
    return FirstOf(GetComponentsInChildren(type, includeInactive));
}

Component* SceneObject::GetComponentInParent(const ClassInfo& type) const {
    Component* own = GetComponent(type);
    // The nearest object wins, beginning with this one.
    return own || !parent_ ? own : parent_->GetComponentInParent(type);
}

bool SceneObject::Send(const std::string& message, const std::string& argument) {
    bool received = false;
    for (Component* component : components()) {
        // A receiver may destroy a component that comes later in the copied list; that one is
        // passed over. The `|=` does not cut the round short, so a message can reach several
        // components.
        if (!component->IsDestroyed()) received |= component->Receive(message, argument);
    }
    return received;
}

void SceneObject::DestroyImmediate() {
    if (dying_) return;
    // This keeps the branch in memory, even if a callback destroys an object above it.
    World::Get().Keep(Share(*this));
    const std::vector<SceneObject*> branch = Subtree();
    // The whole branch is marked before any callback, so a callback can neither add components to
    // it, nor move it, nor start its destruction again.
    for (SceneObject* object : branch) object->dying_ = true;
    // A dying object is not active, so every live component of the branch gets its `OnDisable`
    // here, before the first `OnDestroy` below.
    RefreshActive();
    for (const SceneObject* object : branch) {
        for (Component* component : object->components()) component->Finish();
    }

    // `Detach` clears the parent, which still has to be told at the end.
    SceneObject* oldParent = parent_;
    Detach();
    for (SceneObject* object : branch) {
        // Marking makes references read as null. It waits until the callbacks are over, so that
        // the parts of the branch can still find each other in them.
        object->MarkDestroyed();
        for (const auto& component : object->components_) component->MarkDestroyed();
    }
    if (oldParent) oldParent->Notify(&Component::OnChildrenChanged);
}

SceneObject::Children* SceneObject::Siblings() const {
    if (parent_) return &parent_->children_;
    // The root of a template stands in no list. Objects below it have a parent and are found
    // through that.
    return isTemplate_ ? nullptr : &World::Get().roots();
}

std::shared_ptr<SceneObject> SceneObject::Detach() {
    // The list may hold the last share, and erasing it would then destroy this object in the
    // middle of the method.
    std::shared_ptr<SceneObject> self = Share(*this);
    if (Children* siblings = Siblings()) siblings->erase(PlaceOf(*this, *siblings));
    parent_ = nullptr;
    // Without this, an object with no parent would pass for a root and be looked for among the
    // world's roots. The active flags stay as they were until the caller refreshes them.
    isTemplate_ = true;
    return self;
}

SceneObject* SceneObject::MoveUnder(SceneObject* parent) {
    if (dying_ || (parent && parent->dying_)) throw std::logic_error("cannot move " + name() + " during destruction");
    if (parent && parent->transform().IsChildOf(transform())) {
        throw std::invalid_argument(name() + " cannot be moved below itself");
    }
    // The checks come before the first change, so a refused move leaves the tree as it was. Below
    // a parent at depth 998, a branch of height 2 fits exactly and one of height 3 is refused.
    if (DepthOf(parent) + HeightOf(*this) > maxDepth) throw std::invalid_argument("the hierarchy would be too deep");

    SceneObject* oldParent = parent_;
    std::shared_ptr<SceneObject> self = Detach();
    parent_ = parent;
    // This has to come before `Siblings`, which gives null for an object that is a template
    // without a parent.
    isTemplate_ = false;
    Siblings()->push_back(std::move(self));
    return oldParent;
}

void SceneObject::AnnounceMove(SceneObject* oldParent) {
    const std::vector<Component*> moved = ComponentsBelow(true);
    std::vector<Component*> created;
    // Noted before the refresh, which may create components for the first time. Those start out
    // under the new parent and are not told of a move.
    std::ranges::copy_if(moved, std::back_inserter(created), &Component::created_);
    RefreshActive();
    for (Component* component : created) {
        if (!component->finished_) Guarded([&] { component->OnParentChanged(); });
    }
    if (oldParent) oldParent->Notify(&Component::OnChildrenChanged);
    if (parent_) parent_->Notify(&Component::OnChildrenChanged);
}

int SceneObject::SiblingIndex() const {
    Children* siblings = Siblings();
    return siblings ? static_cast<int>(PlaceOf(*this, *siblings) - siblings->begin()) : 0;
}

void SceneObject::MoveAmongSiblings(int index) {
    Children* siblings = Siblings();
    if (!siblings) return;
    const auto from = PlaceOf(*this, *siblings);
    // An index out of range means the first or the last place.
    const auto to = siblings->begin() + std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
    if (from == to) return;
    // The siblings in between shift by one and keep their order. In A B C D, moving A to 2 gives B
    // C A D, and moving D to 1 gives A D B C.
    from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
    if (parent_) parent_->Notify(&Component::OnChildrenChanged);
}

void SceneObject::Notify(void (Component::*callback)()) {
    for (Component* component : components()) {
        // Components that have not had their `OnCreate`, or have had their last callbacks, hear
        // nothing.
        if (component->created_ && !component->finished_) Guarded([&] { (component->*callback)(); });
    }
}

void SceneObject::UpdateActiveFlags(std::vector<SceneObject*>& changed) {
    // The parent's flag must be up to date, so the walk goes from the top down. A root is active
    // by its own flag unless it is a template.
    const bool active = activeSelf_ && !dying_ && (parent_ ? parent_->active_ : !isTemplate_);
    // Below an object whose state stays the same, this change can make no difference, so the walk
    // stops there.
    if (std::exchange(active_, active) == active) return;
    changed.push_back(this);
    for (const auto& child : children_) child->UpdateActiveFlags(changed);
}

void SceneObject::RefreshComponents(const std::vector<SceneObject*>& objects) {
    for (const SceneObject* object : objects) {
        // `Refresh` looks at the state anew, so if an earlier callback has switched an object
        // back, its remaining components follow the latest state and not the listed one.
        for (Component* component : object->components()) component->Refresh();
    }
}

void SceneObject::RefreshActive() {
    // All flags first, so that each callback finds the whole branch in its new state.
    std::vector<SceneObject*> changed;
    UpdateActiveFlags(changed);
    RefreshComponents(changed);
}

}  // namespace runtime
