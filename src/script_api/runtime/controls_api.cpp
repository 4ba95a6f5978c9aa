/*
 * Registers pointer events, buttons, scroll views and automatic layout for scripts. The work is
 * split into three functions that don't call each other, and each is wrapped in its own Binding.
 * These sit in one array, whose elements are constructed in the order written: events, controls,
 * layouts.
 */
#include "runtime/graphics/camera.h"
#include "runtime/input/event_system.h"
#include "runtime/input/event_trigger.h"
#include "runtime/input/raycast.h"
#include "runtime/ui/button.h"
#include "runtime/ui/layout_groups.h"
#include "runtime/ui/scroll_view.h"
#include "script/api.h"

namespace {

using namespace runtime;

void BindEvents(script::Api& api) {
    // A script can create an empty PointerEvent, but the properties listed here have no setters,
    // so it can't assign them through this binding.
    api.Class<PointerEvent>()
        .Constructor<>()
        .Property("dragging", &PointerEvent::dragging)
        .Property("hit", &PointerEvent::hit)
        .Property("camera", &PointerEvent::camera)
        .Property("pressCamera", &PointerEvent::pressCamera)
        .Property("pressed", &PointerEvent::pressed)
        .Property("dragged", &PointerEvent::dragged);

    // Assigning selected runs EventSystem::Select, so it has the same effects as selecting from
    // C++. IsPointerOverObject() without an argument asks about PointerInput::mouse. Raycast gives
    // the script just the object of the hit and drops the rest of the result.
    api.Class<EventSystem>("Runtime.EventSystem")
        .StaticField("dragThreshold", &EventSystem::dragThreshold)
        .StaticProperty("selected", &EventSystem::selected, &EventSystem::Select)
        .Static("IsPointerOverObject", &EventSystem::IsPointerOverObject, script::Defaults(PointerInput::mouse))
        .Static("Raycast", [](Vector2 screenPoint) { return Raycast(screenPoint).object; });

    using Type = EventTrigger::Type;
    // The enum is registered before the class its dotted name sits under, while other enums follow
    // theirs; the two calls don't depend on each other's order.
    api.Enum<Type>("Runtime.EventTrigger.Type", {{"PointerEnter", Type::PointerEnter},
                                                 {"PointerExit", Type::PointerExit},
                                                 {"PointerDown", Type::PointerDown},
                                                 {"PointerUp", Type::PointerUp},
                                                 {"PointerClick", Type::PointerClick},
                                                 {"BeginDrag", Type::BeginDrag},
                                                 {"Drag", Type::Drag},
                                                 {"EndDrag", Type::EndDrag},
                                                 {"Scroll", Type::Scroll},
                                                 {"Select", Type::Select},
                                                 {"Deselect", Type::Deselect},
                                                 {"UpdateSelected", Type::UpdateSelected}});
    api.Class<EventTrigger>()
        .Method("AddEntry", &EventTrigger::AddEntry)
        .Method("ClearEntries", &EventTrigger::ClearEntries);
}

void BindControls(script::Api& api) {
    // onClick is bound as a pointer to member, so a script subscribes on one button instance and
    // not on the class.
    api.Class<Button>().Event("onClick", &Button::onClick).Method("IsInteractable", &Button::IsInteractable);

    using Movement = ScrollView::Movement;
    api.Enum<Movement>(
        "Runtime.ScrollView.Movement",
        {{"Unrestricted", Movement::Unrestricted}, {"Elastic", Movement::Elastic}, {"Clamped", Movement::Clamped}});
    // velocity is a plain field, so a write lands in the object with no code run. The three
    // positions go through setters instead, and the horizontal and vertical ones let a script move
    // one axis without giving the other.
    api.Class<ScrollView>()
        .Event("onValueChanged", &ScrollView::onValueChanged)
        .Field("velocity", &ScrollView::velocity)
        .Property("normalizedPosition", &ScrollView::normalizedPosition, &ScrollView::SetNormalizedPosition)
        .Property("horizontalNormalizedPosition", &ScrollView::horizontalNormalizedPosition,
                  &ScrollView::SetHorizontalNormalizedPosition)
        .Property("verticalNormalizedPosition", &ScrollView::verticalNormalizedPosition,
                  &ScrollView::SetVerticalNormalizedPosition)
        .Method("StopMovement", &ScrollView::StopMovement);
}

void BindLayouts(script::Api& api) {
    // SetDirty is called on one layout, while RebuildDirty is static and is called on the class.
    api.Class<Layout>().Static("RebuildDirty", &Layout::RebuildDirty).Method("SetDirty", &Layout::SetDirty);
    api.Class<ContentFitter>();
    api.Class<LayoutGroup>();
    api.Class<LinearLayoutGroup>();
    api.Class<HorizontalLayoutGroup>();
    api.Class<VerticalLayoutGroup>();
    api.Class<GridLayoutGroup>();

    using ChildSize = LinearLayoutGroup::ChildSize;
    // The enum is nested in LinearLayoutGroup and has this one script name; there are no further
    // copies under the horizontal and vertical groups.
    api.Enum<ChildSize>("Runtime.LinearLayoutGroup.ChildSize",
                        {{"Own", ChildSize::Own}, {"Preferred", ChildSize::Preferred}, {"Fill", ChildSize::Fill}});
    using Constraint = GridLayoutGroup::Constraint;
    api.Enum<Constraint>("Runtime.GridLayoutGroup.Constraint", {{"Flexible", Constraint::Flexible},
                                                                {"FixedColumnCount", Constraint::FixedColumnCount},
                                                                {"FixedRowCount", Constraint::FixedRowCount}});
}

// Nothing calls the three functions directly, so one left out of this array would never be
// registered. The language doesn't fix the order in which such objects in different source files
// are constructed, so a function here must not count on another file having gone first.
const script::Binding bindings[] = {script::Binding(BindEvents), script::Binding(BindControls),
                                    script::Binding(BindLayouts)};

}  // namespace
