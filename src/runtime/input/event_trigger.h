/*
 * Lets listeners be attached to an object's pointer events at run time, without a new component
 * class. Each handler method passes its event to `Run` with the matching `Type`, which calls the
 * entries of that type. Since the class derives from every handler, an enabled trigger ends the
 * upward search for an event's taker even when it has no entry for it.
 */
#pragma once

#include "runtime/input/pointer_event.h"

namespace runtime {

/// Takes every pointer event of its object, and calls the entries that are listed for it.
class EventTrigger : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public ScrollHandler,
                     public SelectHandler,
                     public DeselectHandler,
                     public UpdateSelectedHandler {
public:
    enum class Type {
        PointerEnter,
        PointerExit,
        PointerDown,
        PointerUp,
        PointerClick,
        BeginDrag,
        Drag,
        EndDrag,
        Scroll,
        Select,
        Deselect,
        UpdateSelected,
    };
    using Listener = std::function<void(PointerEvent&)>;
    struct Entry {
        Type type;
        Listener listener;
    };

    static const Description description;

    // An empty listener is ignored, so `Run` can call each entry unchecked. The same listener
    // added twice is called twice, in the order of adding.
    void AddEntry(Type type, Listener listener);
    void ClearEntries() { entries_.clear(); }
    const std::vector<Entry>& entries() const { return entries_; }

    void OnPointerEnter(PointerEvent& event) override { Run(Type::PointerEnter, event); }
    void OnPointerExit(PointerEvent& event) override { Run(Type::PointerExit, event); }
    void OnPointerDown(PointerEvent& event) override { Run(Type::PointerDown, event); }
    void OnPointerUp(PointerEvent& event) override { Run(Type::PointerUp, event); }
    void OnPointerClick(PointerEvent& event) override { Run(Type::PointerClick, event); }
    void OnBeginDrag(PointerEvent& event) override { Run(Type::BeginDrag, event); }
    // A press here can become a drag of this object, which a draggable parent then does not get.
    void OnDrag(PointerEvent& event) override { Run(Type::Drag, event); }
    void OnEndDrag(PointerEvent& event) override { Run(Type::EndDrag, event); }
    void OnScroll(PointerEvent& event) override { Run(Type::Scroll, event); }
    void OnSelect(PointerEvent& event) override { Run(Type::Select, event); }
    void OnDeselect(PointerEvent& event) override { Run(Type::Deselect, event); }
    void OnUpdateSelected(PointerEvent& event) override { Run(Type::UpdateSelected, event); }

private:
    // An entry added by a listener is first called at the next event, and one cleared meanwhile
    // still gets this one.
    void Run(Type type, PointerEvent& event);

    std::vector<Entry> entries_;
};

}  // namespace runtime
