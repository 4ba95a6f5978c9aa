#include "script/api.h"
#include "ui/relays/contact_relays.h"
#include "ui/relays/pointer_relays.h"
#include "ui/widgets/sprite_switchers.h"
#include "ui/widgets/ui_avatar.h"

namespace {

using namespace Engine::UIFrame;

template <class T>
script::ClassBinding<T> BindListener(script::Api& api) {
    return api.Class<T>()
        .Static("Get", &T::Get)
        .Method("AddClickEvent", &T::AddClickEvent)
        .Method("RemoveClickEvent", &T::RemoveClickEvent)
        .Method("OnPointerDown", &T::OnPointerDown)
        .Method("OnPointerUp", &T::OnPointerUp)
        .Method("OnPointerExit", &T::OnPointerExit)
        .Method("OnPointerClick", &T::OnPointerClick)
        .Method("OnBeginDrag", &T::OnBeginDrag)
        .Method("OnDrag", &T::OnDrag)
        .Method("OnEndDrag", &T::OnEndDrag)
        .Field("onDown", &T::onDown)
        .Field("onPointerUp", &T::onPointerUp)
        .Field("onExit", &T::onExit)
        .Field("onBeginDrag", &T::onBeginDrag)
        .Field("onDrag", &T::onDrag)
        .Field("onEndDrag", &T::onEndDrag);
}

void BindRelays(script::Api& api) {
    BindListener<PointerEventListener>(api)
        .Method("OnPointerEnter", &PointerEventListener::OnPointerEnter)
        .Field("onEnter", &PointerEventListener::onEnter);
    BindListener<PointerEventListenerMore>(api)
        .Field("MoveAction", &PointerEventListenerMore::MoveAction)
        .Field("bIsDrag", &PointerEventListenerMore::bIsDrag);
    api.Class<UIRewardItem>()
        .Static("Get", &UIRewardItem::Get)
        .Method("OnPointerClick", &UIRewardItem::OnPointerClick)
        .Field("onClick", &UIRewardItem::onClick);
    api.Class<ClickEvent>()
        .Method("AddClickEvent", &ClickEvent::AddClickEvent)
        .Method("OnPointerDown", &ClickEvent::OnPointerDown)
        .Method("OnPointerUp", &ClickEvent::OnPointerUp)
        .Method("OnPointerExit", &ClickEvent::OnPointerExit);

    using Trigger = CustomEventTrigger;
    api.Class<Trigger>()
        .Static("Get", &Trigger::Get)
        .Static("SetEnable", &Trigger::SetEnable)
        .Method("OnPointerClick", &Trigger::OnPointerClick)
        .Method("OnPointerDown", &Trigger::OnPointerDown)
        .Method("OnPointerEnter", &Trigger::OnPointerEnter)
        .Method("OnPointerExit", &Trigger::OnPointerExit)
        .Method("OnPointerUp", &Trigger::OnPointerUp)
        .Method("OnSelect", &Trigger::OnSelect)
        .Method("OnUpdateSelected", &Trigger::OnUpdateSelected)
        .Method("OnDrag", &Trigger::OnDrag)
        .Method("OnEndDrag", &Trigger::OnEndDrag)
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
