#include "script/api.h"
#include "ui/scrolling/auto_scroll.h"
#include "ui/scrolling/scrollers.h"
#include "ui/scrolling/ui_scroll_rect.h"

namespace {

template <class T>
script::ClassBinding<T> BindList(script::Api& api) {
    return api.Class<T>()
        .Property("DataCount", &T::DataCount, &T::SetDataCount)
        .Method("Reset", &T::Reset)
        .Method("AddItem", &T::AddItem)
        .Method("DelItem", &T::DelItem)
        .Method("RegisterResetCellHandle", &T::RegisterResetCellHandle)
        .Method("GetPosition", &T::GetPosition)
        .Method("GetPosIndex", &T::GetPosIndex)
        .Method("DragScrollOnValueChange", &T::DragScrollOnValueChange)
        .Method("CreateItem", &T::CreateItem)
        .Method("AddItemIntoPanel", &T::AddItemIntoPanel)
        .Method("DelItemFromPanel", &T::DelItemFromPanel)
        .Method("HandleResetCell", &T::HandleResetCell)
        .Method("UpdateTotalWidth", &T::UpdateTotalWidth);
}

template <class T>
script::ClassBinding<T> BindItem(script::Api& api) {
    // The scroller can only be set: it reads as nil.
    return api.Class<T>()
        .Property("Index", &T::Index, &T::SetIndex)
        .Property(
            "Scroller", [](T&) -> runtime::Value { return {}; },
            [](T& item, const runtime::Value& scroller) {
                item.SetScroller(runtime::FromValue<typename T::List*>(scroller));
            });
}

void Bind(script::Api& api) {
    BindList<UIScroller>(api).Method("FindGoByIndex", &UIScroller::FindGoByIndex);
    BindList<UIMultiScroller>(api);
    BindItem<UIScrollIndex>(api);
    BindItem<UIMultiScrollIndex>(api)
        .Method("OnButtonAddClick", &UIMultiScrollIndex::OnButtonAddClick)
        .Method("OnButtonDelClick", &UIMultiScrollIndex::OnButtonDelClick);

    api.Class<UIScrollRect>()
        .Method("SetTarget", &UIScrollRect::SetTarget)
        .Method("SetNext", &UIScrollRect::SetNext)
        .Method("SetPrev", &UIScrollRect::SetPrev)
        .Method("SetPages", &UIScrollRect::SetPages)
        .Method("Reset", &UIScrollRect::Reset)
        .Field("OnChangeHandle", &UIScrollRect::OnChangeHandle);
    api.Class<AutoScroll>()
        .Property("isScroll", &AutoScroll::isScroll, &AutoScroll::SetIsScroll)
        .Method("StartAutoScroll", &AutoScroll::StartAutoScroll)
        .Method("OnPointerIn", &AutoScroll::OnPointerIn)
        .Method("OnPointerOut", &AutoScroll::OnPointerOut)
        .Method("AddETEvent", &AutoScroll::AddETEvent)
        .Method("DoAutoScroll", &AutoScroll::DoAutoScroll);
}

const script::Binding binding(Bind);

}  // namespace
