/*
 * Names objects and tracks their destruction through a shared cell that holds the object's address
 * until it is marked destroyed, then null.
 */
#include "runtime/base/object.h"

#include <stdexcept>

#include "runtime/base/class_info.h"

namespace runtime {

Object::~Object() { MarkDestroyed(); }

std::string Object::ToString() const { return ClassNameOf(*this); }

std::string Object::KindName() const { return ScriptNameOf(typeid(*this)); }

void Object::MarkDestroyed() {
    destroyed_ = true;
    if (lifeline_) *lifeline_ = nullptr;
}

const std::shared_ptr<Object*>& Object::Lifeline() const {
    // Made on first request; after destruction it starts out null.
    if (!lifeline_) lifeline_ = std::make_shared<Object*>(destroyed_ ? nullptr : const_cast<Object*>(this));
    return lifeline_;
}

void ThrowNullReference() { throw std::logic_error("the object is missing or has been destroyed"); }

}  // namespace runtime
