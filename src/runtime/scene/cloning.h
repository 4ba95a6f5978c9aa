#pragma once

#include "runtime/scene/scene_object.h"

namespace runtime {

/// Copies an object with all below it into a new template, by the components' descriptions.
/// References to objects and components inside the original lead to their copies; assets are shared.
std::shared_ptr<SceneObject> Clone(const SceneObject& original);

}  // namespace runtime
