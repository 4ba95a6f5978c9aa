/*
 * Queues pointer inputs and applies them together at one point of the frame, so that queries give
 * the same answer until the next. `Feed` and `Reset` only change the queue. `BeginFrame` clears
 * what belonged to the last frame, then applies each input to the mouse or to a finger and
 * announces it, and finally announces that all are through.
 */
#include "runtime/input/input.h"

#include <algorithm>
#include <set>

namespace runtime {
namespace {

struct State {
    std::vector<PointerInput> waiting;
    Vector2 position, scroll;
    std::set<PointerButton> held, pressed, released;
    std::vector<Touch> touches;
    /// The finger that acts as the mouse.
    std::optional<int> leadFinger;
} state;

bool EndsPress(const PointerInput& input) {
    return input.kind == PointerInput::Release || input.kind == PointerInput::Cancel;
}

void ApplyToMouse(const PointerInput& input) {
    state.position = input.position;
    if (input.kind == PointerInput::Scroll) state.scroll += input.scroll;
    // A press of a button already held is not reported again. A press and release within one frame
    // leave the button in both `pressed` and `released`, though not in `held`.
    if (input.kind == PointerInput::Press && state.held.insert(input.button).second) state.pressed.insert(input.button);
    if (EndsPress(input) && state.held.erase(input.button)) state.released.insert(input.button);
}

void ApplyToFinger(const PointerInput& input) {
    const auto touch = std::ranges::find(state.touches, input.pointerId, &Touch::fingerId);
    if (touch == state.touches.end()) {
        if (input.kind != PointerInput::Press) return;
        // The lead is given when no other finger is down. If fingers 0 and 1 are down and 0 lifts,
        // neither 1 nor a later 2 acts as the mouse until all have lifted.
        if (state.touches.empty()) state.leadFinger = input.pointerId;
        state.touches.push_back({input.pointerId, input.position});
    } else if (EndsPress(input)) {
        state.touches.erase(touch);
    } else {
        touch->position = input.position;
    }

    if (state.leadFinger != input.pointerId) return;
    ApplyToMouse(input);
    if (EndsPress(input)) state.leadFinger.reset();
}

}  // namespace

void Input::Feed(const PointerInput& input) { state.waiting.push_back(input); }

void Input::Reset() {
    // Ahead of what waits, so that the very press that brings the focus back still counts.
    const std::vector<PointerInput> later = std::exchange(state.waiting, {});
    for (const Touch& touch : state.touches) Feed({PointerInput::Cancel, touch.position, touch.fingerId});
    // A lead finger's press is cancelled twice, as finger and as mouse; the second finds nothing
    // held and changes no state.
    for (const PointerButton button : state.held)
        Feed({PointerInput::Cancel, state.position, PointerInput::mouse, button});
    for (const PointerInput& input : later) Feed(input);
}

Vector2 Input::mousePosition() { return state.position; }
Vector2 Input::mouseScroll() { return state.scroll; }
bool Input::IsButtonHeld(PointerButton button) { return state.held.contains(button); }
bool Input::WasButtonPressed(PointerButton button) { return state.pressed.contains(button); }
bool Input::WasButtonReleased(PointerButton button) { return state.released.contains(button); }
std::vector<Touch> Input::touches() { return state.touches; }

Event<const PointerInput&>& Input::received() {
    static Event<const PointerInput&> event;
    return event;
}

Event<>& Input::settled() {
    static Event<> event;
    return event;
}

void Input::BeginFrame() {
    state.pressed.clear();
    state.released.clear();
    state.scroll = {};
    // The queue is emptied first, so what a listener feeds during the loop waits for the next
    // frame.
    for (const PointerInput& input : std::exchange(state.waiting, {})) {
        input.pointerId == PointerInput::mouse ? ApplyToMouse(input) : ApplyToFinger(input);
        received().RaiseGuarded(input);
    }
    settled().RaiseGuarded();
}

}  // namespace runtime
