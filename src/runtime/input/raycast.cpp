/*
 * Finds the object under a screen point, and the screen point of an object; both take the camera
 * from the same lookup, so they agree on the projection.
 */
#include "runtime/input/raycast.h"

#include "runtime/ui/graphic.h"

namespace runtime {
namespace {

// A canvas's null camera is passed on as null; the main camera serves only when no canvas is
// found.
Camera* CameraOf(const SceneObject& object) {
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    return canvas ? canvas->eventCamera() : Camera::main();
}

}  // namespace

RaycastHit Raycast(Vector2 screenPoint) {
    const std::vector<Graphic*> graphics = Canvas::GraphicsInDrawOrder();
    // What is drawn last lies in front, so the walk runs backwards.
    for (auto next = graphics.rbegin(); next != graphics.rend(); ++next) {
        Graphic& graphic = **next;
        if (!graphic.raycastTarget() || !graphic.isActiveAndEnabled()) continue;
        Camera* camera = CameraOf(graphic.sceneObject());
        if (graphic.Raycast(screenPoint, camera)) return {&graphic.sceneObject(), camera};
    }
    return {};
}

Vector2 ScreenCentreOf(const SceneObject& object) {
    const auto* rect = object.GetComponent<RectTransform>();
    const Vector3 centre = object.transform().TransformPoint(rect ? WithZ(rect->rect().center()) : Vector3{});
    return WorldToScreenPoint(CameraOf(object), centre);
}

}  // namespace runtime
