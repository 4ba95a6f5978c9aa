#include "script/api.h"
#include "startup/screens/frame_rate.h"
#include "startup/screens/web_mobile_adjust.h"
#include "ui/text/hyper_link_text.h"

namespace {

void Bind(script::Api& api) {
    api.Class<ShowFPS>()
        .Method("SetPamer", &ShowFPS::SetPamer)
        .Method("SetCheckState", &ShowFPS::SetCheckState)
        .Method("CheckFps", &ShowFPS::CheckFps);
    api.Class<ShowFps>();
    api.Class<WebMobileAdjust>();

    using Clicks = HyperLinkText::HrefClickEvent;
    api.Class<HyperLinkText>()
        .StaticField("funLoadSprite", &HyperLinkText::funLoadSprite)
        .Property("onHrefClick", &HyperLinkText::onHrefClick, &HyperLinkText::SetOnHrefClick)
        .Method("OnPointerClick", &HyperLinkText::OnPointerClick);
    api.Class<Clicks>("HyperLinkText.HrefClickEvent")
        .Constructor<>()
        .Method("Add", [](Clicks& event, Clicks::Function handler) { event.Add(std::move(handler)); })
        .Method("Remove",
                [](Clicks& event, const runtime::Value& handler) { event.Remove(handler.As<runtime::Callable>()); })
        .Method("Clear", [](Clicks& event) { event.Clear(); });
}

const script::Binding binding(Bind);

}  // namespace
