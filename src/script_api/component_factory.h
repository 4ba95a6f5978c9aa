#pragma once

#include "runtime/scene/scene_object.h"

/// Stands in for a component's constructor. A component cannot live outside the scene, so one that a script
/// constructs gets an object of its own.
template <class T>
T& OnNewObject() {
    return runtime::SceneObject::Create(T::description->name).template AddComponent<T>();
}
