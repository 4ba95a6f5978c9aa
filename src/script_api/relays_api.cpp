#include "script/api.h"
#include "ui/relays/contact_relays.h"
#include "ui/relays/pointer_relays.h"
#include "ui/widgets/sprite_switchers.h"
#include "ui/widgets/ui_avatar.h"

namespace {

using namespace Engine::UIFrame;
using runtime::PointerEvent;

/// A script that runs a handler itself may have no event to give, and then a blank one stands in.
template <class T, auto handler>
void Simulate(T& relay, std::shared_ptr<PointerEvent> data) {
    if (!data) data = std::make_shared<PointerEvent>();
    (relay.*handler)(*data);
}

const runtime::Values noEvent = script::Defaults(nullptr);

template <class T>
script::ClassBinding<T> BindListener(script::Api& api) {
    return api.Class<T>()
        .Static("Get", &T::Get)
        .Method("AddClickEvent", &T::AddClickEvent)
        .Method("RemoveClickEvent", &T::RemoveClickEvent)
        .Method("OnPointerDown", &Simulate<T, &T::OnPointerDown>, noEvent)
        .Method("OnPointerUp", &Simulate<T, &T::OnPointerUp>, noEvent)
        .Method("OnPointerExit", &Simulate<T, &T::OnPointerExit>, noEvent)
        .Method("OnPointerClick", &Simulate<T, &T::OnPointerClick>, noEvent)
        .Method("OnBeginDrag", &Simulate<T, &T::OnBeginDrag>, noEvent)
        .Method("OnDrag", &Simulate<T, &T::OnDrag>, noEvent)
        .Method("OnEndDrag", &Simulate<T, &T::OnEndDrag>, noEvent)
        .Field("onDown", &T::onDown)
        .Field("onPointerUp", &T::onPointerUp)
        .Field("onExit", &T::onExit)
        .Field("onBeginDrag", &T::onBeginDrag)
        .Field("onDrag", &T::onDrag)
        .Field("onEndDrag", &T::onEndDrag);
}

void BindRelays(script::Api& api) {
    BindListener<PointerEventListener>(api)
        .Method("OnPointerEnter", &Simulate<PointerEventListener, &PointerEventListener::OnPointerEnter>, noEvent)
        .Field("onEnter", &PointerEventListener::onEnter);
    BindListener<PointerEventListenerMore>(api)
        .Field("MoveAction", &PointerEventListenerMore::MoveAction)
        .Field("bIsDrag", &PointerEventListenerMore::bIsDrag);
    api.Class<UIRewardItem>()
        .Static("Get", &UIRewardItem::Get)
        .Method("OnPointerClick", &Simulate<UIRewardItem, &UIRewardItem::OnPointerClick>, noEvent)
        .Field("onClick", &UIRewardItem::onClick);
    api.Class<ClickEvent>()
        .Method("AddClickEvent", &ClickEvent::AddClickEvent)
        .Method("OnPointerDown", &Simulate<ClickEvent, &ClickEvent::OnPointerDown>, noEvent)
        .Method("OnPointerUp", &Simulate<ClickEvent, &ClickEvent::OnPointerUp>, noEvent)
        .Method("OnPointerExit", &Simulate<ClickEvent, &ClickEvent::OnPointerExit>, noEvent);

    using Trigger = CustomEventTrigger;
    api.Class<Trigger>()
        .Static("Get", &Trigger::Get)
        .Static("SetEnable", &Trigger::SetEnable)
        .Method("OnPointerClick", &Simulate<Trigger, &Trigger::OnPointerClick>, noEvent)
        .Method("OnPointerDown", &Simulate<Trigger, &Trigger::OnPointerDown>, noEvent)
        .Method("OnPointerEnter", &Simulate<Trigger, &Trigger::OnPointerEnter>, noEvent)
        .Method("OnPointerExit", &Simulate<Trigger, &Trigger::OnPointerExit>, noEvent)
        .Method("OnPointerUp", &Simulate<Trigger, &Trigger::OnPointerUp>, noEvent)
        .Method("OnSelect", &Simulate<Trigger, &Trigger::OnSelect>, noEvent)
        .Method("OnUpdateSelected", &Simulate<Trigger, &Trigger::OnUpdateSelected>, noEvent)
        .Method("OnDrag", &Simulate<Trigger, &Trigger::OnDrag>, noEvent)
        .Method("OnEndDrag", &Simulate<Trigger, &Trigger::OnEndDrag>, noEvent)
        .Field("onClick", &Trigger::onClick)
        .Field("onDown", &Trigger::onDown)
        .Field("onEnter", &Trigger::onEnter)
        .Field("onExit", &Trigger::onExit)
        .Field("onUp", &Trigger::onUp)
        .Field("onSelect", &Trigger::onSelect)
        .Field("onUpdateSelect", &Trigger::onUpdateSelect)
        .Field("onDrag", &Trigger::onDrag)
        .Field("onEndDrag", &Trigger::onEndDrag);

    const runtime::Values absent = script::Defaults(nullptr, nullptr, nullptr);
    api.Class<CollisionCheck>().Method("SetCallBack", &CollisionCheck::SetCallBack, absent);
    api.Class<TriggerCheck>().Method("SetCallBack", &TriggerCheck::SetCallBack, absent);
}

void BindPreviews(script::Api& api) {
    api.Class<UIImageSwitcher>().Method("SetSprite", &UIImageSwitcher::SetSprite);
    api.Class<UISpriteSwitcher>().Method("Switch", &UISpriteSwitcher::Switch);
    api.Class<UIAvatar>();
}

const script::Binding bindings[] = {script::Binding(BindRelays), script::Binding(BindPreviews)};

}  // namespace
