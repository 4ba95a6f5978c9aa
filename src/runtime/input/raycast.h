#pragma once

#include "runtime/scene/scene_object.h"

namespace runtime {

class Camera;

struct RaycastHit {
    /// Null when nothing was hit.
    SceneObject* object = nullptr;
    /// The camera that shows it; null on an overlay canvas.
    Camera* camera = nullptr;
};

/// The front graphic under a screen point that is a ray-cast target and that no filter refuses.
RaycastHit Raycast(Vector2 screenPoint);

/// Where on the screen the middle of an object's rectangle is, or else the object itself.
Vector2 ScreenCentreOf(const SceneObject& object);

}  // namespace runtime
