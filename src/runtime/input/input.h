#pragma once

#include <vector>

#include "runtime/base/event.h"
#include "runtime/base/math.h"

namespace runtime {

enum class PointerButton { Primary, Secondary, Middle };

/// One thing that the mouse or a finger has done.
struct PointerInput {
    enum Kind {
        Move,
        Press,
        Release,
        Scroll,
        Leave,   ///< The mouse has left the window.
        Cancel,  ///< A press has ended without the user letting go.
    };
    static constexpr int mouse = -1;

    Kind kind = Move;
    /// In screen pixels, from the bottom-left corner.
    Vector2 position;
    /// A finger's number, from 0.
    int pointerId = mouse;
    /// A finger counts as the primary button.
    PointerButton button = PointerButton::Primary;
    /// In notches of the wheel; up and right are positive.
    Vector2 scroll;
};

struct Touch {
    int fingerId = 0;
    Vector2 position;
};

/// The state of the mouse and the fingers, which stays the same throughout a frame.
/// The first finger on the screen also acts as the mouse with its primary button.
class Input {
public:
    /// For the window, and whoever stands in for a user. It takes effect at the end of the next `Phase::Input`.
    static void Feed(const PointerInput& input);
    /// Cancels every press, as after a time in which a release may have gone to another window.
    static void Reset();

    static Vector2 mousePosition();
    static Vector2 mouseScroll();
    static bool IsButtonHeld(PointerButton button = PointerButton::Primary);
    /// These two are true in the frame in which it happened.
    static bool WasButtonPressed(PointerButton button = PointerButton::Primary);
    static bool WasButtonReleased(PointerButton button = PointerButton::Primary);
    /// The fingers on the screen, in the order in which they came.
    static std::vector<Touch> touches();

    /// Raised for each input in turn, once the state shows it.
    static Event<const PointerInput&>& received();
    /// Raised once a frame, after the inputs.
    static Event<>& settled();

private:
    friend class Loop;

    static void BeginFrame();
};

}  // namespace runtime
