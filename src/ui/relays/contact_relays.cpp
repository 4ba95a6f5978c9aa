/*
 * Passes the physics callbacks of one object on to handlers set from outside. The setter is shared
 * through a template, while each relay forwards its own kind of contact and keeps no record of
 * what is touching.
 */
#include "ui/relays/contact_relays.h"

#include "script/override.h"
#include "ui/relays/relay.h"

using namespace runtime;

template <class Self, class Argument>
void ContactRelay<Self, Argument>::SetCallBack(Handler enter, Handler stay, Handler exit) {
    OVERRIDABLE(SetCallBack, enter, stay, exit);
    // The moves empty the parameters, so they must follow the override hook, which still uses
    // them.
    OnEnter = std::move(enter);
    OnStay = std::move(stay);
    OnExit = std::move(exit);
}

// The setter's body exists only in this file, so these lines create it for other files to link
// against. A further kind of relay needs its own line here.
template class ContactRelay<CollisionCheck, const Collision&>;
template class ContactRelay<TriggerCheck, BoxCollider*>;

const Description CollisionCheck::description = Describe<CollisionCheck, Component>("CollisionCheck");

CollisionCheck::CollisionCheck() { OVERRIDABLE_NEW(CollisionCheck); }

void CollisionCheck::OnCollisionEnter(const Collision& collision) {
    OVERRIDABLE(OnCollisionEnter, collision);
    Relay(OnEnter, collision);
}

void CollisionCheck::OnCollisionStay(const Collision& collision) {
    OVERRIDABLE(OnCollisionStay, collision);
    Relay(OnStay, collision);
}

void CollisionCheck::OnCollisionExit(const Collision& collision) {
    OVERRIDABLE(OnCollisionExit, collision);
    Relay(OnExit, collision);
}

const Description TriggerCheck::description = Describe<TriggerCheck, Component>("TriggerCheck");

TriggerCheck::TriggerCheck() { OVERRIDABLE_NEW(TriggerCheck); }

void TriggerCheck::OnTriggerEnter(BoxCollider* other) {
    OVERRIDABLE(OnTriggerEnter, other);
    Relay(OnEnter, other);
}

void TriggerCheck::OnTriggerStay(BoxCollider* other) {
    OVERRIDABLE(OnTriggerStay, other);
    Relay(OnStay, other);
}

void TriggerCheck::OnTriggerExit(BoxCollider* other) {
    OVERRIDABLE(OnTriggerExit, other);
    Relay(OnExit, other);
}
