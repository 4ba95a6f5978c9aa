#pragma once

#include "runtime/input/input.h"
#include "runtime/scene/scene_object.h"

namespace runtime {

class Camera;

/// What a pointer is doing. The event system keeps one for each pointer, and changes it from event to event.
struct PointerEvent final : Object {
    static const Description description;

    int pointerId = PointerInput::mouse;
    PointerButton button = PointerButton::Primary;
    /// In screen pixels. The deltas of a drag's steps add up to the whole way since the press.
    Vector2 position, delta, pressPosition;
    Vector2 scrollDelta;
    bool dragging = false;

    /// The front object under the pointer, and the camera that shows it (null on an overlay canvas).
    Ref<SceneObject> hit;
    Ref<Camera> camera;
    /// The camera as it was at the press.
    Ref<Camera> pressCamera;
    /// The objects that took the press and that take its drag.
    Ref<SceneObject> pressed, dragged;
};

// A component receives events by also deriving from these. An event goes to the nearest object, from the one that
// was hit upwards, that has an enabled handler for it; there, to every such handler.

/// These two go to every object that the pointer comes onto or leaves, parents included.
struct PointerEnterHandler {
    virtual void OnPointerEnter(PointerEvent& event) = 0;
};
struct PointerExitHandler {
    virtual void OnPointerExit(PointerEvent& event) = 0;
};

struct PointerDownHandler {
    virtual void OnPointerDown(PointerEvent& event) = 0;
};
/// Goes to the object that took the press: on release, or when another object's drag takes over.
/// An object that the pointer has left gets none, unless it is the one being dragged.
struct PointerUpHandler {
    virtual void OnPointerUp(PointerEvent& event) = 0;
};
/// A press and a release on the same object.
struct PointerClickHandler {
    virtual void OnPointerClick(PointerEvent& event) = 0;
};

/// All three go to the object that has the `DragHandler`.
struct BeginDragHandler {
    virtual void OnBeginDrag(PointerEvent& event) = 0;
};
struct DragHandler {
    virtual void OnDrag(PointerEvent& event) = 0;
};
struct EndDragHandler {
    virtual void OnEndDrag(PointerEvent& event) = 0;
};

struct ScrollHandler {
    virtual void OnScroll(PointerEvent& event) = 0;
};

/// A press selects the object that has the `SelectHandler`, until the next press elsewhere.
struct SelectHandler {
    virtual void OnSelect(PointerEvent& event) = 0;
};
struct DeselectHandler {
    virtual void OnDeselect(PointerEvent& event) = 0;
};
/// Each frame, for the selected object.
struct UpdateSelectedHandler {
    virtual void OnUpdateSelected(PointerEvent& event) = 0;
};

}  // namespace runtime
