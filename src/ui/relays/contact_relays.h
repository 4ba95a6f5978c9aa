#pragma once

#include "runtime/physics/box_collider.h"

/// The callbacks for the beginning, each further step and the end of a contact.
template <class Self, class Argument>
class ContactRelay : public runtime::Component {
public:
    using Handler = std::function<void(Argument)>;

    /// Replaces all three; null clears one.
    void SetCallBack(Handler enter, Handler stay, Handler exit);

protected:
    Handler OnEnter, OnStay, OnExit;
};

/// Relays the solid contacts of its object's collider.
class CollisionCheck final : public ContactRelay<CollisionCheck, const runtime::Collision&>,
                             public runtime::CollisionHandler {
public:
    static const runtime::Description description;

    CollisionCheck();

private:
    void OnCollisionEnter(const runtime::Collision& collision) override;
    void OnCollisionStay(const runtime::Collision& collision) override;
    void OnCollisionExit(const runtime::Collision& collision) override;
};

/// Relays the contacts in which either side is a trigger.
class TriggerCheck final : public ContactRelay<TriggerCheck, runtime::BoxCollider*>, public runtime::TriggerHandler {
public:
    static const runtime::Description description;

    TriggerCheck();

private:
    void OnTriggerEnter(runtime::BoxCollider* other) override;
    void OnTriggerStay(runtime::BoxCollider* other) override;
    void OnTriggerExit(runtime::BoxCollider* other) override;
};
