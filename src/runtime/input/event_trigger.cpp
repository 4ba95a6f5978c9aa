#include "runtime/input/event_trigger.h"

#include "runtime/base/class_info.h"

namespace runtime {

const Description EventTrigger::description = Describe<EventTrigger, Component>("Runtime.EventTrigger");

void EventTrigger::AddEntry(Type type, Listener listener) {
    if (listener) entries_.push_back({type, std::move(listener)});
}

void EventTrigger::Run(Type type, PointerEvent& event) {
    // A copy, since a listener may change the list.
    for (const Entry& entry : std::vector(entries_)) {
        if (entry.type == type) entry.listener(event);
    }
}

}  // namespace runtime
