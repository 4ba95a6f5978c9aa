#pragma once

#include <string_view>

#include "runtime/base/math.h"
#include "runtime/scene/component.h"

namespace runtime {

/// Where an object is, and its place in the hierarchy. Every scene object has exactly one; adding a component
/// of a derived class replaces it.
class Transform : public Component {
public:
    static const Description description;

    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vector3 position) { localPosition_ = position; }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation) { localRotation_ = rotation; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) { localScale_ = scale; }

    Vector3 position() const { return TransformPoint({}); }
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    /// The product of the scales up the hierarchy, which is exact unless a rotation skews it.
    Vector3 worldScale() const;

    /// Turns about the object's own axes.
    void Rotate(Vector3 degrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(degrees)); }
    /// From this object's space to the world's, and back.
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;

    Transform* parent() const;
    Transform& root();
    /// Null makes it a top-level object. Throws when that would make a cycle.
    void SetParent(Transform* parent, bool keepWorldPlacement = true);
    /// True for itself too.
    bool IsChildOf(const Transform& ancestor) const;

    int childCount() const;
    /// Counts from 0; throws outside the children.
    Transform& GetChild(int index) const;
    /// A snapshot, safe to walk while the hierarchy changes.
    std::vector<Transform*> children() const;
    /// By a path of names divided by "/", active or not. ".." is the parent and "." the object itself.
    Transform* Find(std::string_view path);

    int GetSiblingIndex() const;
    /// The index is clamped.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
};

}  // namespace runtime
