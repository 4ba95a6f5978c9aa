#pragma once

#include "runtime/input/pointer_event.h"
#include "runtime/ui/rect_transform.h"

namespace runtime {

/// Lets the user drag a content rectangle about behind a smaller one. It does not clip: that is a `Mask`'s job.
class ScrollView : public Component,
                   public PointerDownHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    static const Description description;

    /// What happens at the content's ends.
    enum class Movement { Unrestricted, Elastic, Clamped };

    /// From 0 with the content's left or bottom edge in view, to 1 with its right or top edge.
    /// Along an axis on which all of the content is in view, it is 0.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float position) { ScrollTo(Axis::Horizontal, position); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float position) { ScrollTo(Axis::Vertical, position); }
    void StopMovement() { velocity = {}; }

    void OnPointerDown(PointerEvent&) override { StopMovement(); }
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;

    /// Raised late in a frame in which the content has moved, or it or the view has a new size, whoever did it.
    /// Takes the normalized position.
    Event<Vector2> onValueChanged;

    Ref<RectTransform> content;
    /// The visible area; its own rectangle when not set.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    Movement movement = Movement::Elastic;
    /// The seconds in which content that is past its end comes most of the way back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The share of its speed that coasting content has left after a second.
    float decelerationRate = 0.135f;
    /// Content units to a notch of the wheel.
    float scrollSensitivity = 60;
    /// In content units a second.
    Vector2 velocity;

protected:
    void OnDisable() override;

private:
    /// The view and the content, in the space of the content's parent. The content is padded to fill the view.
    struct Extents {
        /// How far the content is from its position 0, and how far that is from its position 1.
        Vector2 scrolled() const { return view.min() - content.min(); }
        Vector2 range() const { return content.size() - view.size(); }
        /// How far past its ends the content would be after a move.
        Vector2 Overshoot(Vector2 move = {}) const;
        bool operator==(const Extents&) const = default;

        Rect view, content;
    };
    struct Grip {
        Vector2 pointer, content;
    };

    void OnLateFrame() override;

    bool hasContent() const { return content && content->parentRect(); }
    /// These need content.
    Extents Measure() const;
    void MoveContent(Vector2 move);
    void Coast(float seconds);

    Vector2 OnFreeAxes(Vector2 vector) const { return {horizontal ? vector.x : 0, vertical ? vector.y : 0}; }
    void ScrollTo(Axis axis, float position);
    std::optional<Vector2> PointInContentSpace(Vector2 screenPoint, const PointerEvent& event) const;

    /// Where the pointer and the content were when the drag under way began.
    std::optional<Grip> grip_;
    Vector2 lastPosition_;
    std::optional<Extents> announced_;
};

}  // namespace runtime
