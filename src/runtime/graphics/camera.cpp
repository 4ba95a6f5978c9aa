/*
 * Keeps track of the enabled cameras and converts between world, screen and clip space. Cameras
 * enter and leave the shared list as they are enabled and disabled, and `All` and `main` work on
 * snapshots of it. The point conversions all take their scale from `ViewHeightAt`, while
 * `worldToClip` builds the matching projection from the same fields. A change to the projection
 * must therefore be made in both, or points would no longer agree with the picture.
 */
#include "runtime/graphics/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "runtime/base/class_info.h"
#include "runtime/loop/screen.h"
#include "runtime/scene/enabled_list.h"

namespace runtime {
namespace {

EnabledList<Camera> cameras;

}  // namespace

const Description Camera::description = Describe<Camera, Component>("Runtime.Camera")
                                            .Field("depth", &Camera::depth)
                                            .Field("cullingMask", &Camera::cullingMask)
                                            .Field("isMain", &Camera::isMain)
                                            .Field("orthographic", &Camera::orthographic)
                                            .Field("orthographicSize", &Camera::orthographicSize)
                                            .Field("fieldOfView", &Camera::fieldOfView)
                                            .Field("nearClip", &Camera::nearClip)
                                            .Field("farClip", &Camera::farClip)
                                            .Field("clears", &Camera::clears)
                                            .Field("backgroundColor", &Camera::backgroundColor);

std::vector<Camera*> Camera::All() {
    std::vector<Camera*> all = cameras.Snapshot();
    // The sort is stable, so cameras of equal depth keep their order from the snapshot and do not
    // swap between calls.
    std::ranges::stable_sort(all, {}, [](const Camera* camera) { return Sortable(camera->depth); });
    return all;
}

Camera* Camera::main() {
    // Goes by the order of the list, not by depth.
    const std::vector<Camera*> all = cameras.Snapshot();
    const auto found = std::ranges::find_if(all, &Camera::isMain);
    return found == all.end() ? nullptr : *found;
}

// A camera's own scale plays no part, so that it may hang below a scaled canvas.
Vector3 Camera::WorldToScreenPoint(Vector3 point) const {
    // The point as the camera sees it: x to the right, y up and z forward, in world units.
    const Vector3 seen = transform().rotation().Inverse() * (point - transform().position());
    const float viewHeight = ViewHeightAt(seen.z);
    // In perspective the view has no height at distance 0, so such a point lands in the middle of
    // the screen instead of dividing by zero. On a 1920 by 1080 screen with an orthographic size
    // of 5, a unit is 1080 / 10 = 108 pixels, so a point 2 to the right and 1 up lands at (1176,
    // 648).
    const float pixelsPerUnit = viewHeight == 0 ? 0 : Screen::size().y / viewHeight;
    return WithZ(Screen::size() / 2 + seen.xy() * pixelsPerUnit, seen.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 point) const {
    // The inverse of `WorldToScreenPoint`, in world units per pixel. In perspective a z of 0 gives
    // the camera's own position for every pixel.
    const Vector2 seen = (point.xy() - Screen::size() / 2) * (ViewHeightAt(point.z) / Screen::size().y);
    return transform().position() + transform().rotation() * WithZ(seen, point.z);
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
    constexpr float someWay = 100;
    const Vector3 origin = ScreenToWorldPoint(WithZ(point));
    // The distance serves only to get a second point, as the direction is normalized. Perspective
    // rays fan out from the camera's position; orthographic ones start side by side and run
    // parallel.
    return {origin, (ScreenToWorldPoint(WithZ(point, someWay)) - origin).normalized()};
}

float Camera::ViewHeightAt(float distance) const {
    // The tangent of half the angle gives half the height, hence the doubling: 60 degrees at
    // distance 10 cover about 11.55 units. An orthographic view ignores the distance.
    return 2 * (orthographic ? orthographicSize : distance * std::tan(fieldOfView * degreesToRadians / 2));
}

Matrix Camera::worldToClip() const {
    // Half the extent of the orthographic view: the height is fixed by `orthographicSize` and the
    // width follows the screen's shape. At 1920 by 1080 and size 5 this is about (8.89, 5).
    const Vector2 half = Screen::size() * (orthographicSize / Screen::size().y);
    const float aspect = Screen::size().x / Screen::size().y;
    // LH means that z grows away from the camera, and NO that clip depth runs from -1 to 1, as
    // OpenGL expects.
    const glm::mat4 projection = orthographic
                                     ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip)
                                     : glm::perspectiveLH_NO(fieldOfView * degreesToRadians, aspect, nearClip, farClip);
    const Quaternion turn = transform().rotation().Inverse();
    const Vector3 place = transform().position();
    // `glm::translate` multiplies from the right, so a point is first moved by the negative
    // position and then turned, as in `WorldToScreenPoint`. The quaternion constructor takes w
    // first.
    const glm::mat4 view = glm::translate(glm::mat4_cast(glm::quat(turn.w, turn.x, turn.y, turn.z)),
                                          -glm::vec3(place.x, place.y, place.z));

    const glm::mat4 product = projection * view;
    Matrix matrix;
    // glm stores its matrices by columns, which is the order that `Matrix` promises, so no
    // transposing is needed.
    std::copy_n(glm::value_ptr(product), matrix.size(), matrix.begin());
    return matrix;
}

void Camera::OnEnable() { cameras.Add(*this); }

void Camera::OnDisable() { cameras.Remove(*this); }

}  // namespace runtime
