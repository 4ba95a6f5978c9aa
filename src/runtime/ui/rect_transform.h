#pragma once

#include <array>
#include <optional>

#include "runtime/base/event.h"
#include "runtime/scene/scene_object.h"

namespace runtime {

class Camera;

enum class Axis { Horizontal, Vertical };

/// For a component that wants to know when the rectangle of its active object has a new size or pivot.
class RectListener {
public:
    virtual void OnRectChanged() = 0;

protected:
    ~RectListener() = default;
};

/// A rectangle, placed against anchors that are fractions of its parent's rectangle. What it reports is always
/// up to date, on inactive objects and in templates too.
class RectTransform final : public Transform {
public:
    static const Description description;

    /// The object's own, which replaces a plain transform.
    static RectTransform& Of(SceneObject& object);
    /// Raised for an active rectangle whose size, pivot or preferred size has changed, and for one that has just
    /// become active or inactive: whenever a layout around it may be out of date.
    static Event<RectTransform&>& layoutChanged();

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor) { Change(anchorMin_, anchor); }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor) { Change(anchorMax_, anchor); }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { Change(pivot_, pivot); }
    /// How much larger it is than the span between its anchors.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size) { Change(sizeDelta_, size); }
    /// Of the pivot, from the matching point between the anchors.
    Vector2 anchoredPosition() const { return anchoredPosition3D().xy(); }
    void SetAnchoredPosition(Vector2 position) { SetAnchoredPosition3D(WithZ(position, anchoredPosition3D().z)); }
    Vector3 anchoredPosition3D() const { return Transform::localPosition(); }
    void SetAnchoredPosition3D(Vector3 position) { Transform::SetLocalPosition(position); }
    /// Of the lower-left corner from the lower anchor, and of the upper-right one from the upper anchor.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 offset);

    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 position) override;

    /// In its own space, where the pivot is the origin.
    Rect rect() const;
    Vector2 size() const;
    /// Gives it that length, whatever its anchors.
    void SetSizeAlong(Axis axis, float length);
    /// Null when the parent is no rectangle.
    RectTransform* parentRect() const;

    /// Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// The bounds of this rectangle and the active ones below it, in the space of another object.
    Rect BoundsIn(const Transform& space) const;

    /// Where a screen point meets the rectangle's plane; nothing when it does not. A null camera stands for an
    /// overlay canvas, whose world is the screen.
    std::optional<Vector3> ScreenToWorldPoint(Vector2 screenPoint, const Camera* camera) const;
    std::optional<Vector2> ScreenToLocalPoint(Vector2 screenPoint, const Camera* camera) const;
    bool ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { AnnounceIfChanged(); }

private:
    void Change(Vector2& member, Vector2 value);
    void AnnounceIfChanged();
    Vector2 AnchorSpan() const;
    Vector2 AnchorPoint() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Rect announced_;
};

/// The same convention: with a null camera, the point as it is.
Vector2 WorldToScreenPoint(const Camera* camera, Vector3 point);

}  // namespace runtime
