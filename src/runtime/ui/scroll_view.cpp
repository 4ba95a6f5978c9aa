/*
 * Moves a content rectangle in response to drags, the wheel, calls from code and its own momentum.
 * Each path measures view and content in the space of the content's parent as far as it needs
 * limits, then shifts the anchored position. While a drag holds the content, the late frame step
 * only learns a velocity from the movement it sees; without a grip, that velocity carries the
 * content on and any overshoot is drawn back. The same step finally compares the measurements with
 * those last announced and raises the event on a difference.
 */
#include "runtime/ui/scroll_view.h"

#include <algorithm>

#include "runtime/base/class_info.h"
#include "runtime/graphics/camera.h"
#include "runtime/loop/time.h"
#include "runtime/ui/layout.h"

namespace runtime {
namespace {

/// Below this many units a second, coasting content stops.
constexpr float slowestSpeed = 1;
/// Content that is nearer than this to its end is put there.
constexpr float nearEnough = 0.1f;
/// The seconds over which the speed of a drag is averaged.
constexpr float speedMemory = 0.04f;

/// How far content follows a pull past its end: ever less, and never by the view's length.
float Stretch(float pull, float viewLength) {
    // With a view of 100, a pull of 20 gives about 9 and a pull of 200 gives 50. The sign of the
    // pull is kept.
    return viewLength > 0 ? pull / 2 / (1 + std::abs(pull) / 2 / viewLength) : 0;
}

}  // namespace

const Description ScrollView::description = Describe<ScrollView, Component>("Runtime.ScrollView")
                                                .Field("content", &ScrollView::content)
                                                .Field("viewport", &ScrollView::viewport)
                                                .Field("horizontal", &ScrollView::horizontal)
                                                .Field("vertical", &ScrollView::vertical)
                                                .Field("movement", &ScrollView::movement)
                                                .Field("elasticity", &ScrollView::elasticity)
                                                .Field("inertia", &ScrollView::inertia)
                                                .Field("decelerationRate", &ScrollView::decelerationRate)
                                                .Field("scrollSensitivity", &ScrollView::scrollSensitivity);

Vector2 ScrollView::Extents::Overshoot(Vector2 move) const {
    // Moving the content forwards lowers the scrolled distance, hence the minus. Scrolled 10 and
    // moved by 30, it would stand at -20, so the overshoot is 20 and subtracting that from the
    // move stops it exactly at the end.
    const Vector2 wanted = scrolled() - move;
    const auto past = [](float offset, float end) { return std::clamp(offset, 0.0f, std::max(end, 0.0f)) - offset; };
    return {past(wanted.x, range().x), past(wanted.y, range().y)};
}

ScrollView::Extents ScrollView::Measure() const {
    const RectTransform& space = *content->parentRect();
    const RectTransform& window = viewport ? *viewport : RectTransform::Of(sceneObject());
    Rect view = window.rect();
    if (&window != &space) {
        // Two opposite corners describe the view as long as it is not rotated against that space.
        const auto corners = window.GetWorldCorners();
        const Vector3 low = space.InverseTransformPoint(corners[0]), high = space.InverseTransformPoint(corners[2]);
        view = {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    const Vector2 own = Scale(content->size(), content->localScale().xy());
    // Content smaller than the view is treated as equally large, which makes its range 0. The
    // padding spreads around the pivot, so a pivot of 1 keeps small content at the top or right.
    const Vector2 size{std::max(own.x, view.width), std::max(own.y, view.height)};
    const Vector2 low = content->localPosition().xy() - Scale(size, content->pivot());
    return {view, {low.x, low.y, size.x, size.y}};
}

void ScrollView::MoveContent(Vector2 move) { content->SetAnchoredPosition(content->anchoredPosition() + move); }

Vector2 ScrollView::normalizedPosition() const {
    // Pending layout could still change the sizes that are measured below.
    Layout::RebuildDirty();
    if (!hasContent()) return {};
    const Extents extents = Measure();
    return Unscale(WithZ(extents.scrolled()), WithZ(extents.range())).xy();
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    for (const Axis axis : axes) ScrollTo(axis, Along(position, axis));
}

void ScrollView::ScrollTo(Axis axis, float position) {
    Layout::RebuildDirty();
    // An infinite or undefined position would otherwise end up in the content's position and spoil
    // later measurements.
    if (!hasContent() || !std::isfinite(position)) return;
    const Extents extents = Measure();
    Vector2 move;
    // At 75 scrolled of a range of 300, position 1 asks for a move of 75 - 300 = -225. The
    // position is not limited to 0 to 1.
    Along(move, axis) = Along(extents.scrolled() - extents.range() * position, axis);
    MoveContent(move);
    Along(velocity, axis) = 0;
}

// Dragging.

std::optional<Vector2> ScrollView::PointInContentSpace(Vector2 screenPoint, const PointerEvent& event) const {
    if (!hasContent() || event.button != PointerButton::Primary) return std::nullopt;
    // The parent's space stays put while the content moves, so points taken at different times in
    // a drag can be compared.
    return content->parentRect()->ScreenToLocalPoint(screenPoint, event.pressCamera);
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    // Uses the press position, so that the distance covered before the drag was recognised counts
    // too.
    const std::optional<Vector2> pointer = PointInContentSpace(event.pressPosition, event);
    if (!pointer) return;
    grip_ = Grip{*pointer, content->anchoredPosition()};
    StopMovement();
}

void ScrollView::OnDrag(PointerEvent& event) {
    const std::optional<Vector2> pointer = PointInContentSpace(event.position, event);
    if (!grip_ || !pointer) return;
    const Extents extents = Measure();
    // Worked out from the grip each time rather than added up, so the stretch does not compound
    // and a returning pointer brings the content back the same way.
    Vector2 move = grip_->content + (*pointer - grip_->pointer) - content->anchoredPosition();
    const Vector2 past = extents.Overshoot(move);
    // Puts the content at its end first; an elastic view then adds back a damped part of the
    // excess.
    if (movement != Movement::Unrestricted) move -= past;
    if (movement == Movement::Elastic)
        move += {Stretch(past.x, extents.view.width), Stretch(past.y, extents.view.height)};
    MoveContent(OnFreeAxes(move));
}

void ScrollView::OnEndDrag(PointerEvent&) { grip_.reset(); }

void ScrollView::OnScroll(PointerEvent& event) {
    if (!hasContent()) return;
    Vector2 move = -event.scrollDelta * scrollSensitivity;
    // Most mice have one wheel, which then serves a view that only goes sideways.
    if (!vertical && move.x == 0) move.x = -move.y;
    // No stretch here: the wheel stops at the ends in an elastic view too.
    if (movement != Movement::Unrestricted) move -= Measure().Overshoot(move);
    MoveContent(OnFreeAxes(move));
    StopMovement();
}

void ScrollView::OnDisable() {
    // A grip left behind would make the late frame step treat the view as still being dragged.
    grip_.reset();
    StopMovement();
}

// Moving on by itself.

void ScrollView::OnLateFrame() {
    Layout::RebuildDirty();
    if (!hasContent()) return;
    if (const float seconds = Time::unscaledDeltaTime(); seconds > 0 && grip_) {
        const Vector2 speed = (content->anchoredPosition() - lastPosition_) / seconds;
        // A frame of 0.01 seconds contributes a quarter of its own speed, so one jerky frame does
        // not decide the speed at release.
        velocity = inertia ? Lerp(velocity, speed, seconds / speedMemory) : Vector2{};
    } else if (seconds > 0) {
        Coast(seconds);
    }
    // Recorded with or without a grip, so the first frame of a drag does not count earlier
    // movement as speed.
    lastPosition_ = content->anchoredPosition();

    const Extents extents = Measure();
    // Stored before the event is raised, so movement caused by a handler is reported in the next
    // frame.
    if (std::exchange(announced_, extents) != extents) onValueChanged.RaiseGuarded(normalizedPosition());
}

void ScrollView::Coast(float seconds) {
    // The power makes the decay independent of the frame rate: a rate of 0.135 leaves about 0.37
    // of the speed after half a second.
    velocity = OnFreeAxes(velocity) * std::pow(Clamp01(decelerationRate), seconds);
    // Does not return, since content at rest past its end must still be drawn back.
    if (!inertia || !std::isfinite(velocity.magnitude()) || velocity.magnitude() < slowestSpeed) StopMovement();

    Vector2 move = velocity * seconds;
    const Vector2 past = movement == Movement::Unrestricted ? Vector2{} : OnFreeAxes(Measure().Overshoot(move));
    // The share of the overshoot, and of the speed that made it, that outlasts this frame.
    const float kept = movement == Movement::Elastic && elasticity > 0 ? std::exp(-seconds / elasticity) : 0;
    for (const Axis axis : axes) {
        const float overshoot = Along(past, axis);
        if (overshoot == 0) continue;
        // With an elasticity of 0.1, a frame of 0.1 seconds keeps about 0.37 of the overshoot, so
        // 50 becomes about 18. Such a decay never quite arrives, hence the final snap. Clamped
        // content keeps nothing and lands on its end at once.
        Along(move, axis) -= std::abs(overshoot) < nearEnough ? overshoot : overshoot * (1 - kept);
        Along(velocity, axis) *= kept * kept;
    }
    MoveContent(move);
}

}  // namespace runtime
