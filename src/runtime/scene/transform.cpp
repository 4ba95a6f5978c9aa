/*
 * Works out world placement from local values by going up the chain of parents at every call. The
 * hierarchy itself belongs to `SceneObject`, which is asked for parents and children and carries
 * out the moves. World setters turn their value into the parent's space and pass it to the local
 * setters; at the top level, world and local values are the same.
 */
#include "runtime/scene/transform.h"

#include <algorithm>

#include "runtime/base/class_info.h"
#include "runtime/scene/scene_object.h"

namespace runtime {

// Scene files use these names as keys, so a renamed field no longer matches them.
const Description Transform::description =
    Describe<Transform, Component>("Runtime.Transform")
        .Field("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
        .Field("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
        .Field("localScale", &Transform::localScale, &Transform::SetLocalScale);

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent() ? parent()->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const { return parent() ? parent()->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quaternion rotation) {
    // World is parent times local, so the parent's inverse goes on the left; quaternion products
    // do not commute.
    SetLocalRotation(parent() ? parent()->rotation().Inverse() * rotation : rotation);
}

Vector3 Transform::worldScale() const { return parent() ? Scale(parent()->worldScale(), localScale_) : localScale_; }

Vector3 Transform::TransformPoint(Vector3 point) const {
    for (const Transform* level = this; level; level = level->parent()) {
        // Scale, then rotation, then position. With scale 2, no rotation and position (3, 0, 0),
        // the point (1, 0, 0) becomes (5, 0, 0).
        point = level->localPosition() + level->localRotation_ * Scale(point, level->localScale_);
    }
    return point;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    // The outermost level is undone first, and within a level the steps run in reverse: (5 - 3) /
    // 2 gives back 1.
    if (parent()) point = parent()->InverseTransformPoint(point);
    return Unscale(localRotation_.Inverse() * (point - localPosition()), localScale_);
}

Transform* Transform::parent() const {
    const SceneObject* parent = sceneObject().parent();
    return parent ? &parent->transform() : nullptr;
}

Transform& Transform::root() { return parent() ? parent()->root() : *this; }

void Transform::SetParent(Transform* parent, bool keepWorldPlacement) {
    if (parent == this->parent()) return;
    // World values depend on the parent, so they have to be read before the move.
    const Vector3 oldPosition = position();
    const Quaternion oldRotation = rotation();
    const Vector3 oldScale = worldScale();
    SceneObject* oldParent = sceneObject().MoveUnder(parent ? &parent->sceneObject() : nullptr);
    if (keepWorldPlacement) {
        SetPosition(oldPosition);
        SetRotation(oldRotation);
        // An old world scale of 6 under a parent of world scale 2 gives a local 3.
        SetLocalScale(parent ? Unscale(oldScale, parent->worldScale()) : oldScale);
    }
    // Comes last, so that callbacks see the final placement.
    sceneObject().AnnounceMove(oldParent);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    return this == &ancestor || (parent() && parent()->IsChildOf(ancestor));
}

int Transform::childCount() const { return static_cast<int>(sceneObject().children().size()); }

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw std::out_of_range(name() + " has no child " + std::to_string(index));
    return sceneObject().children()[index]->transform();
}

std::vector<Transform*> Transform::children() const {
    std::vector<Transform*> snapshot;
    for (const auto& child : sceneObject().children()) snapshot.push_back(&child->transform());
    return snapshot;
}

Transform* Transform::Find(std::string_view path) {
    if (path.empty()) return this;
    const size_t end = std::min(path.find('/'), path.size());
    const std::string_view step = path.substr(0, end);
    const std::string_view rest = path.substr(std::min(end + 1, path.size()));
    if (step == ".") return Find(rest);
    if (step == "..") return parent() ? parent()->Find(rest) : nullptr;
    for (const auto& child : sceneObject().children()) {
        if (child->name() != step) continue;
        // If the rest of the path fails here, the next child of the same name gets its turn: with
        // two children "A", "A/B" succeeds when only the second has a "B".
        if (Transform* found = child->transform().Find(rest)) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const { return sceneObject().SiblingIndex(); }

void Transform::SetSiblingIndex(int index) { sceneObject().MoveAmongSiblings(index); }

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

}  // namespace runtime
