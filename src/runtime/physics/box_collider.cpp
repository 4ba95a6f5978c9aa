/*
 * Finds the overlapping pairs of enabled colliders and compares them with the pairs of the step
 * before, which tells whether a contact has begun, lasts or has ended. The first collider to be
 * enabled registers this step with the loop; after that, enabling and disabling only edit the
 * shared list. The contacts are kept between steps, and the handlers on both objects are called
 * from a separate list made beforehand.
 */
#include "runtime/physics/box_collider.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "runtime/base/class_info.h"
#include "runtime/loop/loop.h"
#include "runtime/scene/enabled_list.h"

namespace runtime {
namespace {

struct Contact {
    using Key = std::tuple<BoxCollider*, BoxCollider*, bool>;
    // Ordering the pointers gives a pair the same key even if its colliders have since been
    // enabled in the other order. A change of `isTrigger` makes another key, so the contact ends
    // as one kind and begins as the other.
    Key key() const { return {std::min(first.get(), second.get()), std::max(first.get(), second.get()), isTrigger}; }

    Ref<BoxCollider> first, second;
    bool isTrigger;
    /// Of the first.
    Penetration penetration;
};

/// The handlers' methods for one stage of a contact.
struct Stage {
    void (CollisionHandler::*collision)(const Collision&);
    void (TriggerHandler::*trigger)(BoxCollider*);
};
constexpr Stage entering{&CollisionHandler::OnCollisionEnter, &TriggerHandler::OnTriggerEnter};
constexpr Stage staying{&CollisionHandler::OnCollisionStay, &TriggerHandler::OnTriggerStay};
constexpr Stage leaving{&CollisionHandler::OnCollisionExit, &TriggerHandler::OnTriggerExit};

EnabledList<BoxCollider> enabledColliders;
std::vector<Contact> lastContacts;

std::vector<Contact> FindContacts() {
    const std::vector<BoxCollider*> colliders = enabledColliders.Snapshot();
    std::vector<OrientedBox> boxes;
    std::vector<Contact> contacts;
    for (BoxCollider* collider : colliders) {
        const OrientedBox box = collider->worldBox();
        // Each box is tested against those before it, so three colliders make three tests and no
        // pair comes up twice. The collider that was enabled earlier becomes `first`.
        for (size_t index = 0; index < boxes.size(); ++index) {
            BoxCollider* earlier = colliders[index];
            const auto penetration = PenetrationOf(boxes[index], box);
            // Several colliders on one object act as parts of one body and do not touch each
            // other.
            if (!penetration || &earlier->sceneObject() == &collider->sceneObject()) continue;
            contacts.push_back({earlier, collider, earlier->isTrigger || collider->isTrigger, *penetration});
        }
        boxes.push_back(box);
    }
    return contacts;
}

std::set<Contact::Key> KeysOf(const std::vector<Contact>& contacts) {
    std::set<Contact::Key> keys;
    for (const Contact& contact : contacts) keys.insert(contact.key());
    return keys;
}

void Tell(const BoxCollider* side, const Collision& collision, bool isTrigger, Stage stage) {
    // A collider that has been destroyed, perhaps by a handler moments ago, has no object left to
    // tell.
    if (!side) return;
    for (Component* component : side->sceneObject().components()) {
        // Asked for each component in turn, since the handler before it may have disabled or
        // destroyed it.
        if (!component->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<TriggerHandler*>(component); handler && isTrigger)
            Guarded([&] { (handler->*stage.trigger)(collision.collider); });
        if (auto* handler = dynamic_cast<CollisionHandler*>(component); handler && !isTrigger)
            Guarded([&] { (handler->*stage.collision)(collision); });
    }
}

void TellBoth(const Contact& contact, Stage stage) {
    const auto [normal, depth] = contact.penetration;
    Tell(contact.first, {contact.second, normal, depth}, contact.isTrigger, stage);
    // The normal leads `first` out of `second`, so the second side needs the opposite one.
    Tell(contact.second, {contact.first, -normal, depth}, contact.isTrigger, stage);
}

void StepContacts() {
    const std::vector<Contact> before = std::exchange(lastContacts, FindContacts());
    const std::set<Contact::Key> old = KeysOf(before), present = KeysOf(lastContacts);

    // All is decided before any handler runs, since a handler may destroy a collider.
    std::vector<std::pair<Contact, Stage>> news;
    for (const Contact& contact : before) {
        // A destroyed collider reads as null in its old contact. No present key holds a null, so
        // the contact counts as ended and the surviving side still hears of it.
        if (!present.contains(contact.key()))
            news.emplace_back(Contact{contact.first, contact.second, contact.isTrigger}, leaving);
    }
    for (const Contact& contact : lastContacts)
        news.emplace_back(contact, old.contains(contact.key()) ? staying : entering);
    for (const auto& [contact, stage] : news) TellBoth(contact, stage);
}

}  // namespace

const Description BoxCollider::description = Describe<BoxCollider, Component>("Runtime.BoxCollider")
                                                 .Field("center", &BoxCollider::center)
                                                 .Field("size", &BoxCollider::size)
                                                 .Field("isTrigger", &BoxCollider::isTrigger);

OrientedBox BoxCollider::worldBox() const {
    // The axes take only the rotation and so keep their length of one. The scale goes into the
    // half size: a size of 1 at a world scale of 4 gives 2.
    const Quaternion turn = transform().rotation();
    return {transform().TransformPoint(center),
            {turn * Vector3{1, 0, 0}, turn * Vector3{0, 1, 0}, turn * Vector3{0, 0, 1}},
            Scale(size, transform().worldScale()) / 2};
}

void BoxCollider::OnEnable() {
    static bool stepping = false;
    if (!std::exchange(stepping, true)) Loop::On(Phase::Contacts).Add(StepContacts);
    enabledColliders.Add(*this);
}

void BoxCollider::OnDisable() { enabledColliders.Remove(*this); }

}  // namespace runtime
