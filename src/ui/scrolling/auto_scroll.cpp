/*
 * Shifts a scroll view's content by `step` at each fixed step and, past the middle of its travel,
 * moves children from one end to the other while pulling the content back by one pitch, so the
 * picture seems to run on without end. `OnStart` must come first, since it finds the view and the
 * layout group and measures the item size and gap that `DoAutoScroll` works with. Pointer entry
 * and exit act through `scroll`: entry clears it, and exit sets it again by a delayed
 * `StartAutoScroll`.
 */
#include "ui/scrolling/auto_scroll.h"

#include "script/override.h"
#include "ui/required.h"

using namespace runtime;

const Description AutoScroll::description = Describe<AutoScroll, Component>("AutoScroll")
                                                .HiddenField("AutoScrollDir", &AutoScroll::AutoScrollDir)
                                                .HiddenField("step", &AutoScroll::step)
                                                .HiddenField("Space", &AutoScroll::Space)
                                                .Message("StartAutoScroll", &AutoScroll::StartAutoScroll);

AutoScroll::AutoScroll() { OVERRIDABLE_NEW(AutoScroll); }

bool AutoScroll::isScroll() {
    OVERRIDABLE(isScroll);
    return scroll;
}

void AutoScroll::SetIsScroll(bool on) {
    OVERRIDABLE(SetIsScroll, on);
    scroll = on;
    if (scrollrect) scrollrect->SetEnabled(!on);
}

void AutoScroll::OnStart() {
    OVERRIDABLE(OnStart);
    scrollrect = GetComponent<ScrollView>();
    LayoutGroup = Content().GetComponent<LinearLayoutGroup>();
    GridGroup = Content().GetComponent<GridLayoutGroup>();
    scrolltran = &RectTransform::Of(sceneObject());
    et = &sceneObject().GetOrAddComponent<EventTrigger>();
    MeasureItems();
    // The trigger may keep its listeners longer than this component lives; the `Ref` then tests
    // false and the event is dropped.
    AddETEvent(*et, EventTrigger::Type::PointerEnter, [self = Ref(this)](PointerEvent& data) {
        if (self) self->OnPointerIn(&data);
    });
    AddETEvent(*et, EventTrigger::Type::PointerExit, [self = Ref(this)](PointerEvent& data) {
        if (self) self->OnPointerOut(&data);
    });
}

void AutoScroll::MeasureItems() {
    OVERRIDABLE(MeasureItems);
    if (LayoutGroup) {
        Space = LayoutGroup->spacing();
    } else if (GridGroup) {
        Space = ScrollAxis() ? Along(GridGroup->spacing(), *ScrollAxis()) : 0;
    }
    // Starts from the sizes held so far, so that they stay as they are when neither branch below
    // applies.
    Vector2 size{ItemWidth, ItemHeight};
    if (LayoutGroup && Content().childCount() > 0) {
        // The group may set its children's sizes, and has not run yet in a carousel's first frame.
        Layout::RebuildDirty();
        size = RectTransform::Of(Content().GetChild(0).sceneObject()).sizeDelta();
    } else if (GridGroup) {
        size = GridGroup->cellSize();
    }
    ItemWidth = size.x;
    ItemHeight = size.y;
}

void AutoScroll::AddETEvent(EventTrigger& trigger, EventTrigger::Type type, EventTrigger::Listener callback) {
    OVERRIDABLE(AddETEvent, trigger, type, callback);
    trigger.AddEntry(type, std::move(callback));
}

void AutoScroll::OnPointerIn(PointerEvent* data) {
    OVERRIDABLE(OnPointerIn, data);
    // A start still pending from an earlier exit would otherwise set the carousel going under the
    // pointer.
    CancelInvoke("StartAutoScroll");
    SetIsScroll(false);
}

void AutoScroll::OnPointerOut(PointerEvent* data) {
    OVERRIDABLE(OnPointerOut, data);
    Invoke("StartAutoScroll", 1);
}

void AutoScroll::StartAutoScroll() {
    OVERRIDABLE(StartAutoScroll);
    SetIsScroll(true);
}

void AutoScroll::OnFixedStep() {
    OVERRIDABLE(OnFixedStep);
    if (isScroll()) DoAutoScroll();
}

void AutoScroll::DoAutoScroll() {
    OVERRIDABLE(DoAutoScroll);
    const std::optional<Axis> axis = ScrollAxis();
    if (!axis) return;
    RectTransform& content = Content();
    const float pitch = Along(Vector2{ItemWidth, ItemHeight}, *axis) + Space;
    const float spare = Along(content.sizeDelta() - scrolltran->sizeDelta(), *axis);
    if (spare <= pitch) return;

    const bool vertical = axis == Axis::Vertical;
    const bool rising = AutoScrollDir == ScrollDir::BottomToTop || AutoScrollDir == ScrollDir::LeftToRight;
    // With content of 600, a view of 300 and a pitch of 100, `spare` is 300 and the turning point
    // 150, or -150 for a horizontal view, whose content moves to the left as it scrolls on.
    const float middle = vertical ? spare / 2 : -spare / 2;
    Vector2 position = content.anchoredPosition();
    float& offset = Along(position, *axis);
    offset += rising ? step : -step;
    if (rising ? offset >= middle : offset <= middle) {
        // Both changes belong to the same step: the children advance by one line and the content
        // goes back by one pitch, so nothing visible jumps. In the numbers above, BottomToTop
        // turns at 150, sends the first line to the end and goes on from 50.
        Rotate(rising == vertical);
        offset += rising ? -pitch : pitch;
    }
    content.SetAnchoredPosition(position);
}

void AutoScroll::Rotate(bool forward) {
    OVERRIDABLE(Rotate, forward);
    RectTransform& content = Content();
    // Keeps the remainder below from dividing by zero.
    if (content.childCount() == 0) return;
    // Whole rounds would only bring every child back to its place.
    for (int left = (GridGroup ? GridGroup->constraintCount() : 1) % content.childCount(); left > 0; --left) {
        if (forward) {
            content.GetChild(0).SetAsLastSibling();
        } else {
            content.GetChild(content.childCount() - 1).SetAsFirstSibling();
        }
    }
}

std::optional<Axis> AutoScroll::ScrollAxis() const {
    OVERRIDABLE(ScrollAxis);
    if (AutoScrollDir == ScrollDir::BottomToTop || AutoScrollDir == ScrollDir::TopToBottom) return Axis::Vertical;
    if (AutoScrollDir == ScrollDir::LeftToRight || AutoScrollDir == ScrollDir::RightToLeft) return Axis::Horizontal;
    return std::nullopt;
}

RectTransform& AutoScroll::Content() const {
    OVERRIDABLE(Content);
    return Required(Required(scrollrect, "AutoScroll's ScrollView").content, "the content of AutoScroll's ScrollView");
}
