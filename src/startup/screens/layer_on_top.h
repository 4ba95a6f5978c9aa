#pragma once

#include "runtime/scene/scene_object.h"

namespace screens {

/// Where the start-up's message boxes and panels go, so that no scene or page that comes after them covers them or
/// takes their clicks: the focus layer of the canvas's UI root, or else the canvas's child of the given name. Null when
/// neither is there, or there is no canvas.
runtime::Transform* LayerOnTop(const runtime::SceneObject* canvas, const char* otherwise);

}  // namespace screens
