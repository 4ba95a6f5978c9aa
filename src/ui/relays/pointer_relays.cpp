/*
 * Turns the pointer events of one object into calls of callbacks. Some callbacks are single slots,
 * where an assignment replaces the earlier one; others are lists, which take several handlers
 * through an add method. The relays keep little state of their own: a drag's sum and flag in one,
 * and a switch with a click cooldown in another.
 */
#include "ui/relays/pointer_relays.h"

#include "core/logging/debugger.h"
#include "runtime/loop/time.h"
#include "script/override.h"
#include "ui/relays/relay.h"

using namespace runtime;

namespace {

// Two std::function objects cannot be compared, so the callable inside serves as the key. A
// handler that yields no key is left alone: it cannot be removed this way.
template <class Argument>
void RemoveFrom(Event<Argument>& event, const std::function<void(Argument)>& handler) {
    if (const Callable* key = CallableOf(handler)) event.Remove(key);
}

// Removing first is what prevents a double call. It works only for handlers with a key; another
// kind that is added twice stays in the list twice.
template <class Argument>
void AddOnce(Event<Argument>& event, const std::function<void(Argument)>& handler) {
    RemoveFrom(event, handler);
    event.Add(handler);
}

}  // namespace

template <class Self>
Self* PointerListenerBase<Self>::Get(SceneObject& go) {
    OVERRIDABLE_STATIC(Get, go);
    return &go.GetOrAddComponent<Self>();
}

template <class Self>
void PointerListenerBase<Self>::AddClickEvent(ObjectCallback clickEvent) {
    // Clicks go to a private list, so several users can listen without replacing one another, as
    // they would in the public slots.
    OVERRIDABLE(AddClickEvent, clickEvent);
    AddOnce(onClick, clickEvent);
}

template <class Self>
void PointerListenerBase<Self>::RemoveClickEvent(ObjectCallback clickEvent) {
    OVERRIDABLE(RemoveClickEvent, clickEvent);
    RemoveFrom(onClick, clickEvent);
}

template <class Self>
void PointerListenerBase<Self>::OnPointerDown(PointerEvent& data) {
    OVERRIDABLE(OnPointerDown, data);
    Relay(onDown, sceneObject());
}

template <class Self>
void PointerListenerBase<Self>::OnPointerClick(PointerEvent& data) {
    OVERRIDABLE(OnPointerClick, data);
    // Called directly, because this is a list and not a single function that may be unset.
    onClick(sceneObject());
}

// These match the extern declarations in the header, which stop other files from creating the
// bodies themselves. A new listener type needs a line in both places.
template class PointerListenerBase<PointerEventListener>;
template class PointerListenerBase<PointerEventListenerMore>;

const Description PointerEventListener::description = Describe<PointerEventListener, Component>("PointerEventListener");

PointerEventListener::PointerEventListener() { OVERRIDABLE_NEW(PointerEventListener); }

void PointerEventListener::OnPointerUp(PointerEvent& data) {
    OVERRIDABLE(OnPointerUp, data);
    // The up, enter and exit callbacks also get the event data; the drag callbacks below get only
    // the object.
    Relay(onPointerUp, sceneObject(), data);
}

void PointerEventListener::OnPointerEnter(PointerEvent& data) {
    OVERRIDABLE(OnPointerEnter, data);
    Relay(onEnter, sceneObject(), data);
}

void PointerEventListener::OnPointerExit(PointerEvent& data) {
    OVERRIDABLE(OnPointerExit, data);
    Relay(onExit, sceneObject(), data);
}

void PointerEventListener::OnBeginDrag(PointerEvent& data) {
    OVERRIDABLE(OnBeginDrag, data);
    Relay(onBeginDrag, sceneObject());
}

void PointerEventListener::OnDrag(PointerEvent& data) {
    OVERRIDABLE(OnDrag, data);
    Relay(onDrag, sceneObject());
}

void PointerEventListener::OnEndDrag(PointerEvent& data) {
    OVERRIDABLE(OnEndDrag, data);
    Relay(onEndDrag, sceneObject());
}

const Description PointerEventListenerMore::description =
    Describe<PointerEventListenerMore, Component>("PointerEventListenerMore");

PointerEventListenerMore::PointerEventListenerMore() { OVERRIDABLE_NEW(PointerEventListenerMore); }

void PointerEventListenerMore::OnPointerUp(PointerEvent& data) {
    OVERRIDABLE(OnPointerUp, data);
    Relay(onPointerUp, sceneObject());
}

void PointerEventListenerMore::OnPointerExit(PointerEvent& data) {
    OVERRIDABLE(OnPointerExit, data);
    Relay(onExit, sceneObject());
}

void PointerEventListenerMore::OnBeginDrag(PointerEvent& data) {
    OVERRIDABLE(OnBeginDrag, data);
    Relay(onBeginDrag, sceneObject());
    // Set after the relay, so an onBeginDrag handler that reads the flag still finds it false.
    bIsDrag = true;
}

void PointerEventListenerMore::OnDrag(PointerEvent& data) {
    OVERRIDABLE(OnDrag, data);
    // Signed, so movement back is subtracted: steps of 12, 5 and -3 give 14.
    offX += data.delta.x;
    Relay(onDrag, sceneObject());
}

void PointerEventListenerMore::OnEndDrag(PointerEvent& data) {
    OVERRIDABLE(OnEndDrag, data);
    Debugger::Log("这里是滑动结束");
    Relay(onEndDrag, sceneObject());
    // The total goes out after onEndDrag and before the reset. Both handlers therefore still see
    // bIsDrag as true, and the next drag starts from 0.
    Relay(MoveAction, offX);
    bIsDrag = false;
    offX = 0;
}

const Description UIRewardItem::description = Describe<UIRewardItem, Component>("UIRewardItem");

UIRewardItem::UIRewardItem() { OVERRIDABLE_NEW(UIRewardItem); }

UIRewardItem* UIRewardItem::Get(SceneObject& go) {
    OVERRIDABLE_STATIC(Get, go);
    return &go.GetOrAddComponent<UIRewardItem>();
}

void UIRewardItem::OnPointerClick(PointerEvent& data) {
    OVERRIDABLE(OnPointerClick, data);
    // A single slot: whoever assigns onClick last gets the clicks, unlike the lists of the two
    // listeners.
    Relay(onClick, sceneObject());
}

const Description ClickEvent::description = Describe<ClickEvent, Component>("ClickEvent");

ClickEvent::ClickEvent() { OVERRIDABLE_NEW(ClickEvent); }

// The handler for letting go comes first. Both parameters have the same type, so the compiler does
// not notice when they are swapped.
void ClickEvent::AddClickEvent(PointerCallback pointerUp, PointerCallback pointerDown) {
    OVERRIDABLE(AddClickEvent, pointerUp, pointerDown);
    AddOnce(onPointerUp, pointerUp);
    AddOnce(onPointerDown, pointerDown);
}

void ClickEvent::OnPointerDown(PointerEvent& data) {
    OVERRIDABLE(OnPointerDown, data);
    onPointerDown(data);
}

void ClickEvent::OnPointerUp(PointerEvent& data) {
    OVERRIDABLE(OnPointerUp, data);
    onPointerUp(data);
}

void ClickEvent::OnPointerExit(PointerEvent& data) {
    OVERRIDABLE(OnPointerExit, data);
    // Leaving runs the same handlers as letting go, with no check for an earlier press. They must
    // therefore accept a call without a press before it, and more than one call after a press.
    onPointerUp(data);
}

const Description CustomEventTrigger::description =
    Describe<CustomEventTrigger, EventTrigger>("CustomEventTrigger").Field("bEnable", &CustomEventTrigger::bEnable);

CustomEventTrigger::CustomEventTrigger() { OVERRIDABLE_NEW(CustomEventTrigger); }

CustomEventTrigger* CustomEventTrigger::Get(SceneObject& go, float fClickCD) {
    OVERRIDABLE_STATIC(Get, go, fClickCD);
    auto& trigger = go.GetOrAddComponent<CustomEventTrigger>();
    // Runs for an existing trigger too, so each call replaces the cooldown and undoes an earlier
    // SetEnable with false. The time of the last click stays, so a wait that has begun is measured
    // against the new cooldown.
    trigger.m_fClickCD = fClickCD;
    trigger.bEnable = true;
    return &trigger;
}

void CustomEventTrigger::SetEnable(SceneObject& go, bool enable) {
    OVERRIDABLE_STATIC(SetEnable, go, enable);
    // An object without a trigger is left as it is; none is added just to be switched off.
    if (auto* trigger = go.GetComponent<CustomEventTrigger>()) trigger->bEnable = enable;
}

void CustomEventTrigger::OnPointerClick(PointerEvent& data) {
    OVERRIDABLE(OnPointerClick, data);
    const auto now = static_cast<float>(Time::gameTime());
    // The wait must be exceeded, not just reached: after a click at 10 with a cooldown of 0.5, one
    // at 10.5 is refused and one at 10.75 passes. Even with a cooldown of 0, a second click at the
    // same game time is refused. The last time starts at 0, so the cooldown also applies from the
    // start of game time.
    if (!bEnable || now - m_fLastClickTime <= m_fClickCD) return;
    // Only accepted clicks set the time, so refused ones do not prolong the wait. It is set before
    // the relay, so it already holds while the handler runs.
    m_fLastClickTime = now;
    Relay(onClick, data);
}

void CustomEventTrigger::OnPointerDown(PointerEvent& data) {
    OVERRIDABLE(OnPointerDown, data);
    // The cooldown covers clicks alone; a press during the wait still gets through.
    if (bEnable) Relay(onDown, data);
}

void CustomEventTrigger::OnPointerEnter(PointerEvent& data) {
    OVERRIDABLE(OnPointerEnter, data);
    if (bEnable) Relay(onEnter, data);
}

void CustomEventTrigger::OnPointerExit(PointerEvent& data) {
    OVERRIDABLE(OnPointerExit, data);
    if (bEnable) Relay(onExit, data);
}

void CustomEventTrigger::OnPointerUp(PointerEvent& data) {
    OVERRIDABLE(OnPointerUp, data);
    if (bEnable) Relay(onUp, data);
}

void CustomEventTrigger::OnSelect(PointerEvent& data) {
    OVERRIDABLE(OnSelect, data);
    // The two selection callbacks get the object instead of the event data.
    if (bEnable) Relay(onSelect, sceneObject());
}

void CustomEventTrigger::OnUpdateSelected(PointerEvent& data) {
    OVERRIDABLE(OnUpdateSelected, data);
    if (bEnable) Relay(onUpdateSelect, sceneObject());
}

void CustomEventTrigger::OnDrag(PointerEvent& data) {
    OVERRIDABLE(OnDrag, data);
    if (bEnable) Relay(onDrag, data);
}

void CustomEventTrigger::OnEndDrag(PointerEvent& data) {
    OVERRIDABLE(OnEndDrag, data);
    // The switch is read at each event. A trigger that is switched off during a drag drops the end
    // too, so a handler that tracks drags cannot count on this call to tidy up.
    if (bEnable) Relay(onEndDrag, data);
}
