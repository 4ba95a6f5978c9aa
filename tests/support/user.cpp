/*
 * Turns gestures into pointer events for Input. Aim finds the screen position, and Do feeds one
 * event there and runs a frame, so that it is handled before the next. The position is kept
 * between calls: Release and MoveBy start from where the pointer was left.
 */
#include "support/user.h"

#include "runtime/input/raycast.h"

using namespace runtime;

void User::MoveTo(const Place& place) {
    Aim(place);
    Do(PointerInput::Move);
}

void User::MoveBy(Vector2 pixels) {
    position_ += pixels;
    Do(PointerInput::Move);
}

void User::Press(const Place& place) {
    Aim(place);
    Do(PointerInput::Press);
}

void User::Release() { Do(PointerInput::Release); }

// Takes three frames: one to aim, one for the press and one for the release.
void User::Click(const Place& place) {
    Press(place);
    Release();
}

void User::Drag(const Place& from, Vector2 pixels, int steps) {
    PressAndMove(from, pixels, steps);
    // Ten frames of 0.02 seconds without movement, so that the pointer is at rest when it lets go.
    // Fling leaves this out.
    sandbox_.RunSeconds(0.2);
    Release();
}

void User::Fling(const Place& from, Vector2 pixels, int steps) {
    PressAndMove(from, pixels, steps);
    Release();
}

void User::Scroll(const Place& place, Vector2 notches) {
    Aim(place);
    Do(PointerInput::Scroll, notches);
}

void User::PressAndMove(const Place& from, Vector2 pixels, int steps) {
    Press(from);
    // 40 pixels in 4 steps are 10 a frame. With 0 steps the pointer stays where it pressed.
    for (int step = 0; step < steps; ++step) MoveBy(pixels / static_cast<float>(steps));
}

void User::Aim(const Place& place) {
    sandbox_.RunFrames();
    // A path is looked up only now, after the frame, so it can name an object which that frame
    // created.
    const SceneObject* object = place.path.empty() ? place.object : SceneObject::Find(place.path);
    if (!object && !place.path.empty()) throw std::runtime_error("there is no active object '" + place.path + "'");
    position_ = object ? ScreenCentreOf(*object) : place.point;
}

void User::Do(PointerInput::Kind kind, Vector2 notches) {
    Input::Feed({kind, position_, pointerId_, PointerButton::Primary, notches});
    sandbox_.RunFrames();
}
