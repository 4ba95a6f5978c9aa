#pragma once

#include "runtime/input/event_trigger.h"

// Components that hand their object's pointer events to callbacks. Each `Get` gives the object's relay, which it adds
// when there is none. A script function that is added twice is still called once.

using ObjectCallback = std::function<void(runtime::SceneObject&)>;
using PointerCallback = std::function<void(runtime::PointerEvent&)>;

/// What the two listeners share.
template <class Self>
class PointerListenerBase : public runtime::Component,
                            public runtime::PointerDownHandler,
                            public runtime::PointerUpHandler,
                            public runtime::PointerExitHandler,
                            public runtime::PointerClickHandler,
                            public runtime::BeginDragHandler,
                            public runtime::DragHandler,
                            public runtime::EndDragHandler {
public:
    static Self* Get(runtime::SceneObject& go);

    void AddClickEvent(ObjectCallback clickEvent);
    void RemoveClickEvent(ObjectCallback clickEvent);
    void OnPointerDown(runtime::PointerEvent& data) override;
    void OnPointerClick(runtime::PointerEvent& data) override;

    ObjectCallback onDown, onBeginDrag, onDrag, onEndDrag;

private:
    runtime::Event<runtime::SceneObject&> onClick;
};

class PointerEventListener final : public PointerListenerBase<PointerEventListener>,
                                   public runtime::PointerEnterHandler {
public:
    static const runtime::Description description;

    PointerEventListener();

    void OnPointerUp(runtime::PointerEvent& data) override;
    void OnPointerEnter(runtime::PointerEvent& data) override;
    void OnPointerExit(runtime::PointerEvent& data) override;
    void OnBeginDrag(runtime::PointerEvent& data) override;
    void OnDrag(runtime::PointerEvent& data) override;
    void OnEndDrag(runtime::PointerEvent& data) override;

    std::function<void(runtime::SceneObject&, runtime::PointerEvent&)> onPointerUp, onExit, onEnter;
};

/// Also sums how far a drag has gone sideways.
class PointerEventListenerMore final : public PointerListenerBase<PointerEventListenerMore> {
public:
    static const runtime::Description description;

    PointerEventListenerMore();

    void OnPointerUp(runtime::PointerEvent& data) override;
    void OnPointerExit(runtime::PointerEvent& data) override;
    void OnBeginDrag(runtime::PointerEvent& data) override;
    void OnDrag(runtime::PointerEvent& data) override;
    void OnEndDrag(runtime::PointerEvent& data) override;

    ObjectCallback onPointerUp, onExit;
    /// Takes the sum, in pixels, when the drag ends.
    std::function<void(float)> MoveAction;
    bool bIsDrag = false;

private:
    float offX = 0;
};

/// Takes clicks only, so drags pass on to a list around it.
class UIRewardItem final : public runtime::Component, public runtime::PointerClickHandler {
public:
    static const runtime::Description description;

    UIRewardItem();
    static UIRewardItem* Get(runtime::SceneObject& go);

    void OnPointerClick(runtime::PointerEvent& data) override;

    ObjectCallback onClick;
};

/// For a button that is held: leaving it counts as letting go.
class ClickEvent final : public runtime::Component,
                         public runtime::PointerDownHandler,
                         public runtime::PointerUpHandler,
                         public runtime::PointerExitHandler {
public:
    static const runtime::Description description;

    ClickEvent();

    void AddClickEvent(PointerCallback pointerUp, PointerCallback pointerDown);
    void OnPointerDown(runtime::PointerEvent& data) override;
    void OnPointerUp(runtime::PointerEvent& data) override;
    void OnPointerExit(runtime::PointerEvent& data) override;

private:
    runtime::Event<runtime::PointerEvent&> onPointerUp, onPointerDown;
};

/// Has a cooldown for clicks, and a switch for all nine of its events. For those, the trigger's entries do not run.
class CustomEventTrigger final : public runtime::EventTrigger {
public:
    static const runtime::Description description;

    CustomEventTrigger();
    /// Also sets the cooldown, in game seconds, and switches it on.
    static CustomEventTrigger* Get(runtime::SceneObject& go, float fClickCD);
    static void SetEnable(runtime::SceneObject& go, bool enable);

    void OnPointerClick(runtime::PointerEvent& data) override;
    void OnPointerDown(runtime::PointerEvent& data) override;
    void OnPointerEnter(runtime::PointerEvent& data) override;
    void OnPointerExit(runtime::PointerEvent& data) override;
    void OnPointerUp(runtime::PointerEvent& data) override;
    void OnSelect(runtime::PointerEvent& data) override;
    void OnUpdateSelected(runtime::PointerEvent& data) override;
    void OnDrag(runtime::PointerEvent& data) override;
    void OnEndDrag(runtime::PointerEvent& data) override;

    PointerCallback onClick, onDown, onEnter, onExit, onUp, onDrag, onEndDrag;
    ObjectCallback onSelect, onUpdateSelect;
    bool bEnable = true;

private:
    float m_fLastClickTime = 0;
    float m_fClickCD = 0;
};

extern template class PointerListenerBase<PointerEventListener>;
extern template class PointerListenerBase<PointerEventListenerMore>;
