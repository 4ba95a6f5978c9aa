#pragma once

#include "runtime/ui/rect_transform.h"

namespace runtime {

/// A vector's part along an axis.
constexpr float& Along(Vector2& vector, Axis axis) { return axis == Axis::Horizontal ? vector.x : vector.y; }
constexpr float Along(const Vector2& vector, Axis axis) { return axis == Axis::Horizontal ? vector.x : vector.y; }
constexpr Axis axes[] = {Axis::Horizontal, Axis::Vertical};

/// The base of the components that size or place rectangles. They run before drawing, and only after a change.
/// All widths are settled before any height, since the height of a text depends on its width.
class Layout : public Component {
public:
    static const Description description;

    /// Runs the layouts that are out of date now, for a caller that must measure in this frame.
    static void RebuildDirty();
    /// How many trees of layouts have been run since the program began.
    static int64_t rebuildCount();
    /// What the object's layout group, or else its graphic, asks for. With neither, the length that it has.
    static float PreferredLength(RectTransform& rect, Axis axis);

    void SetDirty();

protected:
    virtual void Apply(Axis axis) = 0;

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnParentChanged() override { SetDirty(); }
    void OnChildrenChanged() override { SetDirty(); }

    RectTransform& rectTransform() const { return RectTransform::Of(sceneObject()); }
    /// For setters.
    template <class T>
    void Change(T& member, T value) {
        if (std::exchange(member, value) != value) SetDirty();
    }

private:
    static void ApplyBelow(SceneObject& object, Axis axis);
};

/// Gives its own rectangle the preferred width or height, as the content of a scroll view needs.
class ContentFitter final : public Layout {
public:
    static const Description description;

    bool fitsWidth() const { return fitsWidth_; }
    void SetFitsWidth(bool fits) { Change(fitsWidth_, fits); }
    bool fitsHeight() const { return fitsHeight_; }
    void SetFitsHeight(bool fits) { Change(fitsHeight_, fits); }

private:
    void Apply(Axis axis) override;

    bool fitsWidth_ = false;
    bool fitsHeight_ = false;
};

}  // namespace runtime
