#pragma once

#include "runtime/physics/box.h"
#include "runtime/scene/scene_object.h"

namespace runtime {

/// A box that notices others. After each fixed step, the handlers on both objects hear of every contact that has
/// begun, lasted or ended. Nothing is pushed apart. Disabling or destroying a collider ends its contacts.
class BoxCollider final : public Component {
public:
    static const Description description;

    OrientedBox worldBox() const;

    /// In its object's space.
    Vector3 center;
    Vector3 size{1, 1, 1};
    /// A contact in which either side is a trigger goes to the `TriggerHandler`s, any other to the `CollisionHandler`s.
    bool isTrigger = false;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// A solid contact, as one side sees it.
struct Collision {
    /// The other side; null once that is destroyed.
    Ref<BoxCollider> collider;
    /// The way out of the other box, and how far that is. Zero when the contact has ended.
    Vector3 normal;
    float depth = 0;
};

struct CollisionHandler {
    virtual void OnCollisionEnter(const Collision& collision) = 0;
    virtual void OnCollisionStay(const Collision& collision) = 0;
    virtual void OnCollisionExit(const Collision& collision) = 0;
};

/// The other collider is null once it is destroyed.
struct TriggerHandler {
    virtual void OnTriggerEnter(BoxCollider* other) = 0;
    virtual void OnTriggerStay(BoxCollider* other) = 0;
    virtual void OnTriggerExit(BoxCollider* other) = 0;
};

}  // namespace runtime
