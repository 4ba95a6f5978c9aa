#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>

namespace runtime {

class ClassInfo;
template <class T>
class Ref;

/// The type of a class's static `description` member; see `Describe`.
using Description = const ClassInfo*;

/// The base of everything that scene files, cloning and scripts handle by reference.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    /// A copy is a new object: references to the original do not follow it.
    Object(const Object&) : enable_shared_from_this() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    bool IsDestroyed() const { return destroyed_; }
    /// True when the scene alone decides how long this object lives, so that nobody may share its ownership.
    virtual bool IsSceneOwned() const { return false; }
    /// The class name, unless a class has something better to say.
    virtual std::string ToString() const;
    /// What a script calls an object of this class, for error messages.
    virtual std::string KindName() const;

protected:
    /// Makes every `Ref` to this object read as null from now on.
    void MarkDestroyed();

private:
    template <class T>
    friend class Ref;

    /// The cell that all references share. It outlives the object and is nulled with it.
    const std::shared_ptr<Object*>& Lifeline() const;

    mutable std::shared_ptr<Object*> lifeline_;
    bool destroyed_ = false;
};

[[noreturn]] void ThrowNullReference();

/// A reference that owns nothing and reads as null once its object is destroyed. Following a null one throws.
/// For the main thread only.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) lifeline_ = object->Lifeline();
    }
    template <std::derived_from<T> U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return lifeline_ ? static_cast<T*>(*lifeline_) : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* object = get();
        if (!object) ThrowNullReference();
        return *object;
    }

private:
    std::shared_ptr<Object*> lifeline_;
};

/// Shares the ownership of an object that was made with `std::make_shared`.
template <std::derived_from<Object> T>
std::shared_ptr<T> Share(T& object) {
    return std::static_pointer_cast<T>(object.shared_from_this());
}

}  // namespace runtime
