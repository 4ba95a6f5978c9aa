#pragma once

#include "runtime/input/pointer_event.h"

namespace runtime {

/// Turns the input into pointer events for the scene's objects. It is always at work: a scene needs no object for it.
class EventSystem {
public:
    /// The pixels that a pressed pointer must travel before it drags.
    static inline float dragThreshold = 10;

    static SceneObject* selected();
    /// Null selects nothing.
    static void Select(SceneObject* object);
    /// Whether the mouse, or that finger, is over something that takes pointer events.
    static bool IsPointerOverObject(int pointerId = PointerInput::mouse);
};

}  // namespace runtime
