/*
 * Turns raw inputs into calls on the handlers of scene objects. An input goes to the `Pointer`
 * with its id, which first moves there, casting a ray and sending exit and enter events, and then
 * presses, releases or scrolls on what it has hit. Once the frame's inputs are through, every
 * pointer looks again and the selected object gets its update. A pointer changes one
 * `PointerEvent` in place, so a handler must copy what it wants to keep. The selection is shared
 * by all pointers and `EventSystem`.
 */
#include "runtime/input/event_system.h"

#include <algorithm>
#include <map>

#include "runtime/base/class_info.h"
#include "runtime/graphics/camera.h"
#include "runtime/input/raycast.h"

namespace runtime {
namespace {

// Null for a component that is inactive or does not derive from the handler. The handlers are
// unrelated to `Component`, so the cast has to be dynamic.
template <class Handler>
Handler* AsLiveHandler(Component* component) {
    return component->isActiveAndEnabled() ? dynamic_cast<Handler*>(component) : nullptr;
}

/// The nearest object, from this one upwards, that has any of the handlers.
template <class... Handlers>
SceneObject* FindHandler(SceneObject* object) {
    const auto handles = [](Component* component) { return (AsLiveHandler<Handlers>(component) || ...); };
    while (object && std::ranges::none_of(object->components(), handles)) object = object->parent();
    return object;
}

// Whether a component is live is asked just before its own call, so a handler that disables a
// later component keeps the event from it.
template <class Handler>
void Send(SceneObject* object, void (Handler::*method)(PointerEvent&), PointerEvent& event) {
    if (!object) return;
    for (Component* component : object->components()) {
        if (Handler* handler = AsLiveHandler<Handler>(component)) Guarded([&] { (handler->*method)(event); });
    }
}

Ref<SceneObject> selectedObject;

void ChangeSelection(SceneObject* object, PointerEvent& event) {
    if (selectedObject == object) return;
    // The new selection is in place before `OnDeselect` runs. If that handler selects something
    // else, the check below fails and the object passed in gets no `OnSelect`.
    Send(std::exchange(selectedObject, object), &DeselectHandler::OnDeselect, event);
    if (selectedObject == object) Send(object, &SelectHandler::OnSelect, event);
}

/// The mouse or one finger. It has one press at a time: a second button is ignored while the first is down.
class Pointer {
public:
    void Handle(const PointerInput& input) {
        // The event keeps the button of the press under way. With the primary button down, letting
        // go of the secondary one therefore ends nothing.
        const bool isItsButton = isDown_ && input.button == event_->button;
        event_->pointerId = input.pointerId;
        if (input.kind == PointerInput::Leave) return Leave();

        MoveTo(input.position);
        if (input.kind == PointerInput::Press && !isDown_) Press(input.button);
        if (input.kind == PointerInput::Release && isItsButton) Release(true);
        if (input.kind == PointerInput::Cancel && isItsButton) Release(false);
        if (input.kind == PointerInput::Scroll) Scroll(input.scroll);
        // A lifted finger is nowhere, unlike a mouse, so what it was over gets its exit events.
        if (input.pointerId != PointerInput::mouse && !isDown_) Leave();
    }

    /// The scene may change under a pointer that stands still.
    void LookAgain() {
        if (isPresent_) Hover(Raycast(event_->position));
    }

    bool isOverObject() const { return event_->hit; }

private:
    void MoveTo(Vector2 position) {
        // A pointer that was absent has no earlier place to measure from, so its first step is
        // zero rather than a jump.
        event_->delta = isPresent_ ? position - event_->position : Vector2{};
        event_->position = position;
        isPresent_ = true;
        LookAgain();
        if (event_->dragged && event_->delta != Vector2{}) Drag();
    }

    void Leave() {
        // A drag goes on outside the window.
        isPresent_ = isDown_;
        Hover({});
    }

    void Hover(const RaycastHit& hit) {
        event_->hit = hit.object;
        event_->camera = hit.camera;
        std::vector<Ref<SceneObject>> now;
        // Going from child A to child B of the same parent sends an exit to A and an enter to B.
        // The parent is in both chains and gets neither.
        for (SceneObject* object = hit.object; object; object = object->parent()) now.push_back(object);

        const std::vector<Ref<SceneObject>> before = std::exchange(hovered_, now);
        for (SceneObject* object : before) {
            if (!Holds(now, object)) Send(object, &PointerExitHandler::OnPointerExit, *event_);
        }
        for (SceneObject* object : now) {
            if (!Holds(before, object)) Send(object, &PointerEnterHandler::OnPointerEnter, *event_);
        }
    }

    void Press(PointerButton button) {
        PointerEvent& event = *event_;
        isDown_ = true;
        event.button = button;
        event.pressPosition = event.position;
        event.pressCamera = event.camera;
        // The nearest object with any of the three is a fallback: one that takes the press itself
        // is preferred below. For a click-only button in a panel with a down handler, `pressed` is
        // the panel while `clicked_` is the button.
        event.pressed = FindHandler<PointerDownHandler, PointerUpHandler, PointerClickHandler>(event.hit);
        event.dragged = FindHandler<DragHandler>(event.hit);
        clicked_ = FindHandler<PointerClickHandler>(event.hit);

        const Ref<SceneObject> down = FindHandler<PointerDownHandler>(event.hit);
        if (down) event.pressed = down;
        // Selection changes before the down event. A press where nothing has a `SelectHandler`
        // finds null and so clears the selection.
        ChangeSelection(FindHandler<SelectHandler>(event.hit), event);
        Send(down, &PointerDownHandler::OnPointerDown, event);
    }

    void Drag() {
        PointerEvent& event = *event_;
        if (!event.dragging) {
            const Vector2 travelled = event.position - event.pressPosition;
            if (!(travelled.magnitude() >= EventSystem::dragThreshold)) return;
            event.dragging = true;
            // The first step makes up for the way held back by the threshold. At a threshold of
            // 10, three moves of 4 to the right give nothing, nothing, then a delta of 12; later
            // steps give their own.
            event.delta = travelled;
            // When a list takes over the drag from a button inside it, the button loses its click
            // and its press ends now. An object that takes both click and drag keeps both.
            if (clicked_ != event.dragged) clicked_ = nullptr;
            if (event.pressed != event.dragged) EndPress();
            Send(event.dragged, &BeginDragHandler::OnBeginDrag, event);
        }
        Send(event.dragged, &DragHandler::OnDrag, event);
    }

    void EndPress() {
        PointerEvent& event = *event_;
        if (event.pressed == event.dragged || Holds(hovered_, event.pressed)) {
            Send(event.pressed, &PointerUpHandler::OnPointerUp, event);
        }
        event.pressed = nullptr;
    }

    void Release(bool mayClick) {
        PointerEvent& event = *event_;
        // Cleared before any handler runs. The order is up, click, end of drag, and `dragged` must
        // stay set until the last of these is sent.
        isDown_ = false;
        EndPress();
        // The click is looked up afresh under the pointer, so letting go over another child of the
        // same button still clicks.
        if (mayClick && clicked_ == FindHandler<PointerClickHandler>(event.hit)) {
            Send(clicked_, &PointerClickHandler::OnPointerClick, event);
        }
        if (event.dragging) Send(event.dragged, &EndDragHandler::OnEndDrag, event);
        event.dragging = false;
        event.dragged = nullptr;
    }

    void Scroll(Vector2 notches) {
        event_->scrollDelta = notches;
        Send(FindHandler<ScrollHandler>(event_->hit), &ScrollHandler::OnScroll, *event_);
    }

    static bool Holds(const std::vector<Ref<SceneObject>>& objects, const SceneObject* object) {
        return std::ranges::find(objects, object, &Ref<SceneObject>::get) != objects.end();
    }

    const std::shared_ptr<PointerEvent> event_ = std::make_shared<PointerEvent>();
    /// The object under the pointer and all above it.
    std::vector<Ref<SceneObject>> hovered_;
    /// The object that the press may yet click.
    Ref<SceneObject> clicked_;
    bool isPresent_ = false;
    bool isDown_ = false;
};

// An entry appears with the first input from its id and stays, so a finger number that is used
// again finds the same `Pointer`.
std::map<int, Pointer> pointers;

void OnInput(const PointerInput& input) { pointers[input.pointerId].Handle(input); }

void OnSettled() {
    for (auto& [id, pointer] : pointers) pointer.LookAgain();
    if (selectedObject)
        Send(selectedObject, &UpdateSelectedHandler::OnUpdateSelected, *std::make_shared<PointerEvent>());
}

// Subscribes during static initialisation, so nothing has to set the event system up.
[[maybe_unused]] const bool listening = [] {
    Input::received().Add(OnInput);
    Input::settled().Add(OnSettled);
    return true;
}();

}  // namespace

const Description PointerEvent::description = Describe<PointerEvent>("Runtime.PointerEvent")
                                                  .Field("pointerId", &PointerEvent::pointerId)
                                                  .Field("button", &PointerEvent::button)
                                                  .Field("position", &PointerEvent::position)
                                                  .Field("delta", &PointerEvent::delta)
                                                  .Field("pressPosition", &PointerEvent::pressPosition)
                                                  .Field("scrollDelta", &PointerEvent::scrollDelta);

SceneObject* EventSystem::selected() { return selectedObject; }

void EventSystem::Select(SceneObject* object) { ChangeSelection(object, *std::make_shared<PointerEvent>()); }

bool EventSystem::IsPointerOverObject(int pointerId) {
    // A lookup with `find` keeps a mere question from adding a pointer.
    const auto pointer = pointers.find(pointerId);
    return pointer != pointers.end() && pointer->second.isOverObject();
}

}  // namespace runtime
