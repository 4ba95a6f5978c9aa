/*
 * Converts by way of screen points, the one space that both cameras share. To put a UI element
 * over a world point, chain `WorldPointToScreenPoint` with `ScreenPointToUILocalPoint`. Cameras
 * are looked up on each call and not kept, so a replaced camera is picked up by the next one.
 */
#include "ui/placement/position_convert.h"

#include "runtime/graphics/camera.h"
#include "script/override.h"
#include "ui/required.h"

using namespace runtime;

namespace {

Camera& UICamera() { return CameraAt("CanvasMain/UICamera"); }

}  // namespace

Camera& MainCamera() { return Required(Camera::main(), "the main camera"); }

Camera& CameraAt(const char* path) {
    const SceneObject* object = SceneObject::Find(path);
    // An absent object and an object without a camera end in the same error, which carries the
    // path.
    return Required(object ? object->GetComponent<Camera>() : nullptr, (std::string("the camera ") + path).c_str());
}

Vector2 PositionConvert::WorldPointToScreenPoint(Vector3 worldPoint) {
    OVERRIDABLE_STATIC(WorldPointToScreenPoint, worldPoint);
    // The depth is dropped, so the result does not tell whether the point lies behind the camera.
    return MainCamera().WorldToScreenPoint(worldPoint).xy();
}

Vector3 PositionConvert::ScreenPointToWorldPoint(Vector2 screenPoint, float planeZ) {
    OVERRIDABLE_STATIC(ScreenPointToWorldPoint, screenPoint, planeZ);
    return MainCamera().ScreenToWorldPoint(WithZ(screenPoint, planeZ));
}

Vector2 PositionConvert::UIPointToScreenPoint(Vector3 worldPoint) {
    OVERRIDABLE_STATIC(UIPointToScreenPoint, worldPoint);
    return UICamera().WorldToScreenPoint(worldPoint).xy();
}

Vector3 PositionConvert::ScreenPointToUIPoint(RectTransform& rt, Vector2 screenPoint) {
    OVERRIDABLE_STATIC(ScreenPointToUIPoint, rt, screenPoint);
    // The result alone does not tell a miss from a real hit at zero.
    return rt.ScreenToWorldPoint(screenPoint, &UICamera()).value_or(Vector3{});
}

Vector2 PositionConvert::ScreenPointToUILocalPoint(RectTransform& parentRT, Vector2 screenPoint) {
    OVERRIDABLE_STATIC(ScreenPointToUILocalPoint, parentRT, screenPoint);
    return parentRT.ScreenToLocalPoint(screenPoint, &UICamera()).value_or(Vector2{});
}
