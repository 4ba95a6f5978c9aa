/*
 * Derives a rectangle from its anchors, pivot, size delta and anchored position together with the
 * parent's size. The getters compute their answers on each call, up through the parents where
 * needed, so nothing has to be refreshed when a parent changes. Setters that can alter the shape
 * store the value first and then compare the result with the last announced one, and a difference
 * goes to listeners on the object, to the shared event and to child rectangles. Screen queries run
 * from a screen point to the rectangle's plane, then into local space, then against the rectangle.
 */
#include "runtime/ui/rect_transform.h"

#include <algorithm>

#include "runtime/base/class_info.h"
#include "runtime/graphics/camera.h"

namespace runtime {
namespace {

// An exact type test is enough because `RectTransform` is final. Null goes in and comes out as
// null.
RectTransform* AsRect(Transform* transform) {
    return transform && typeid(*transform) == typeid(RectTransform) ? static_cast<RectTransform*>(transform) : nullptr;
}

}  // namespace

const Description RectTransform::description =
    Describe<RectTransform, Transform>("Runtime.RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Field("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Field("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Field("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin)
        .Field("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax)
        // Last, so that a copy ends with the stored values and not with what the offsets round them to.
        .Field("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);

RectTransform& RectTransform::Of(SceneObject& object) {
    RectTransform* own = AsRect(&object.transform());
    return own ? *own : object.AddComponent<RectTransform>();
}

// Created at the first call, so static initialisers elsewhere may subscribe whatever order they
// run in.
Event<RectTransform&>& RectTransform::layoutChanged() {
    static Event<RectTransform&> event;
    return event;
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Scale(sizeDelta_, pivot_); }

// Keeps the upper-right corner where it is. With offsets of -50 and 50 and a pivot of 0.5, a new
// minimum of -30 gives size 80 and position -30 + 40 = 10. The size goes last because its setter
// announces, and listeners should find the position already in place.
void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 size = offsetMax() - offset;
    SetAnchoredPosition(offset + Scale(size, pivot_));
    SetSizeDelta(size);
}

Vector2 RectTransform::offsetMax() const { return offsetMin() + sizeDelta_; }

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 size = offset - offsetMin();
    // `offsetMin()` depends on the stored size, so this must run before `SetSizeDelta`, or the
    // lower-left corner would move.
    SetAnchoredPosition(offsetMin() + Scale(size, pivot_));
    SetSizeDelta(size);
}

// The base class stores the anchored position, so an anchored object follows a resized parent
// without being written to.
Vector3 RectTransform::localPosition() const { return anchoredPosition3D() + WithZ(AnchorPoint()); }

void RectTransform::SetLocalPosition(Vector3 position) { SetAnchoredPosition3D(position - WithZ(AnchorPoint())); }

// A width of 100 with a pivot of 0.25 runs from -25 to 75.
Rect RectTransform::rect() const {
    const Vector2 whole = size();
    return {-whole.x * pivot_.x, -whole.y * pivot_.y, whole.x, whole.y};
}

Vector2 RectTransform::size() const { return AnchorSpan() + sizeDelta_; }

void RectTransform::SetSizeAlong(Axis axis, float length) {
    // Under a parent 400 wide with anchors at 0 and 1, a length of 300 needs a delta of -100.
    const Vector2 delta = Vector2{length, length} - AnchorSpan();
    SetSizeDelta(axis == Axis::Horizontal ? Vector2{delta.x, sizeDelta_.y} : Vector2{sizeDelta_.x, delta.y});
}

RectTransform* RectTransform::parentRect() const { return AsRect(parent()); }

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect area = rect();
    const Vector2 low = area.min(), high = area.max();
    return {TransformPoint({low.x, low.y}), TransformPoint({low.x, high.y}), TransformPoint({high.x, high.y}),
            TransformPoint({high.x, low.y})};
}

Rect RectTransform::BoundsIn(const Transform& space) const {
    // Starts from a real corner, since starting from zero would always draw the origin of `space`
    // into the bounds.
    Vector2 low = space.InverseTransformPoint(GetWorldCorners()[0]).xy();
    Vector2 high = low;
    for (const SceneObject* object : sceneObject().Subtree(false)) {
        const RectTransform* part = AsRect(&object->transform());
        if (!part) continue;
        for (const Vector3 corner : part->GetWorldCorners()) {
            const Vector3 point = space.InverseTransformPoint(corner);
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        }
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

std::optional<Vector3> RectTransform::ScreenToWorldPoint(Vector2 screenPoint, const Camera* camera) const {
    const Ray ray = camera ? camera->ScreenPointToRay(screenPoint) : Ray{WithZ(screenPoint)};
    const Vector3 normal = rotation() * Vector3{0, 0, 1};
    const float slope = Dot(ray.direction, normal);
    // A ray almost parallel to the plane would divide by nearly zero.
    if (std::abs(slope) < 1e-6f) return std::nullopt;
    const float distance = Dot(position() - ray.origin, normal) / slope;
    // Drops planes behind the camera, and a distance that is not a number. Without a camera the
    // plane may lie on either side of the starting point.
    if (camera && !(distance >= 0)) return std::nullopt;
    return ray.origin + ray.direction * distance;
}

std::optional<Vector2> RectTransform::ScreenToLocalPoint(Vector2 screenPoint, const Camera* camera) const {
    const std::optional<Vector3> point = ScreenToWorldPoint(screenPoint, camera);
    return point ? std::optional(InverseTransformPoint(*point).xy()) : std::nullopt;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const {
    // Scaled to nothing, every point would convert to the pivot.
    if (const Vector3 scale = worldScale(); scale.x == 0 || scale.y == 0) return false;
    const std::optional<Vector2> point = ScreenToLocalPoint(screenPoint, camera);
    return point && rect().Contains(*point);
}

void RectTransform::OnEnable() {
    // Catches up with changes made while inactive. The event is then raised regardless, because
    // appearing affects a layout even at an unchanged size, so subscribers can hear of one
    // enabling twice.
    AnnounceIfChanged();
    layoutChanged().RaiseGuarded(*this);
}

void RectTransform::OnDisable() { layoutChanged().RaiseGuarded(*this); }

void RectTransform::Change(Vector2& member, Vector2 value) {
    if (std::exchange(member, value) != value) AnnounceIfChanged();
}

void RectTransform::AnnounceIfChanged() {
    // Leaves `announced_` as it was, so that `OnEnable` can still notice the difference.
    if (!sceneObject().activeInHierarchy()) return;
    // The new value is stored before anyone is told, so a listener that changes the rectangle
    // again is compared with the current state and the recursion ends once the shape settles.
    if (const Rect now = rect(); std::exchange(announced_, now) == now) return;
    for (RectListener* listener : sceneObject().GetComponents<RectListener>()) {
        Guarded([&] { listener->OnRectChanged(); });
    }
    layoutChanged().RaiseGuarded(*this);
    // Each child makes its own comparison, so the walk stops at rectangles whose shape did not
    // depend on this one.
    for (Transform* child : children()) {
        if (RectTransform* below = AsRect(child)) below->AnnounceIfChanged();
    }
}

Vector2 RectTransform::AnchorSpan() const {
    const RectTransform* around = anchorMin_ == anchorMax_ ? nullptr : parentRect();
    return around ? Scale(around->size(), anchorMax_ - anchorMin_) : Vector2();
}

Vector2 RectTransform::AnchorPoint() const {
    const RectTransform* around = parentRect();
    if (!around) return {};
    // Measured from the parent's pivot. With a parent 400 wide, both pivots at 0.5 and both
    // anchors at 0, this is 400 * (0 - 0.5) = -200.
    return Scale(around->size(), anchorMin_ + Scale(anchorMax_ - anchorMin_, pivot_) - around->pivot_);
}

Vector2 WorldToScreenPoint(const Camera* camera, Vector3 point) {
    return (camera ? camera->WorldToScreenPoint(point) : point).xy();
}

}  // namespace runtime
