#pragma once

#include "runtime/input/event_trigger.h"
#include "runtime/ui/layout_groups.h"
#include "runtime/ui/scroll_view.h"

/// Makes an endless carousel of the scroll view on its object, by moving what has scrolled out to the other end of
/// the content's layout group. It rests under the pointer, and for a second after that has left.
class AutoScroll final : public runtime::Component {
public:
    static const runtime::Description description;
    enum class ScrollDir { BottomToTop = 1, TopToBottom, LeftToRight, RightToLeft };

    AutoScroll();

    bool isScroll();
    /// Switching it on also keeps the user from dragging.
    void SetIsScroll(bool on);
    void StartAutoScroll();
    void OnPointerIn(runtime::PointerEvent* data);
    void OnPointerOut(runtime::PointerEvent* data);
    void AddETEvent(runtime::EventTrigger& trigger, runtime::EventTrigger::Type type,
                    runtime::EventTrigger::Listener callback);
    /// One step. Content that is no longer than the view and one item stays put.
    void DoAutoScroll();

    ScrollDir AutoScrollDir = ScrollDir::BottomToTop;
    /// The distance of each fixed step.
    float step = 0.01f;

private:
    void OnStart() override;
    void OnFixedStep() override;

    /// Nothing for an unknown direction.
    std::optional<runtime::Axis> ScrollAxis() const;
    runtime::RectTransform& Content() const;
    void MeasureItems();
    void Rotate(bool forward);

    runtime::Ref<runtime::LinearLayoutGroup> LayoutGroup;
    runtime::Ref<runtime::GridLayoutGroup> GridGroup;
    float Space = 0;
    bool scroll = true;
    runtime::Ref<runtime::EventTrigger> et;
    runtime::Ref<runtime::ScrollView> scrollrect;
    runtime::Ref<runtime::RectTransform> scrolltran;
    float ItemWidth = 0, ItemHeight = 0;
};
