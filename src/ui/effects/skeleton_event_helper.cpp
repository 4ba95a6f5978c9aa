/*
 * Keeps a list of callbacks for each key and runs a list when the skeleton reports the matching
 * moment. `Bind`, called at the start, subscribes to the skeleton and fills lists from `handlers`;
 * callbacks added by code go into the same lists. A start, an end and a named event all arrive at
 * `Raise`, which looks the key up. An event in the animation that is itself named like
 * `START_EVENT` would therefore run the start callbacks too.
 */
#include "ui/effects/skeleton_event_helper.h"

#include "script/override.h"

using namespace runtime;

namespace {

using Call = SkeletonEventHelper::Call;
using FrameKey = SkeletonEventHelper::SkeletonFrameKey;

[[maybe_unused]] const Description descriptions[] = {
    Describe<Call>("SkeletonEventHelper.Call")
        .HiddenField("target", &Call::target)
        .HiddenField("message", &Call::message)
        .HiddenField("argument", &Call::argument),
    Describe<FrameKey>("SkeletonEventHelper.SkeletonFrameKey")
        .HiddenField("key", &FrameKey::key)
        .HiddenField("handler", &FrameKey::handler),
};

// Each entry holds its own copy of the call, so later edits of `handlers` do not reach it. It is
// added without a handler's pointer, so removal by handler does not match it; clearing the key
// does.
void Replace(Event<>& list, const std::vector<Call>& calls) {
    list.Clear();
    for (const Call& call : calls) {
        list.Add([call] {
            if (call.target) call.target->Send(call.message, call.argument);
        });
    }
}

}  // namespace

const Description SkeletonEventHelper::description = Describe<SkeletonEventHelper, Component>("SkeletonEventHelper")
                                                         .HiddenField("handlers", &SkeletonEventHelper::handlers);

SkeletonEventHelper::SkeletonEventHelper() { OVERRIDABLE_NEW(SkeletonEventHelper); }

SkeletonEventHelper::Call::Call() { OVERRIDABLE_NEW(Call); }

SkeletonEventHelper::SkeletonFrameKey::SkeletonFrameKey() { OVERRIDABLE_NEW(SkeletonFrameKey); }

void SkeletonEventHelper::OnStart() {
    OVERRIDABLE(OnStart);
    Bind();
}

void SkeletonEventHelper::OnDestroy() {
    OVERRIDABLE(OnDestroy);
    Clear();
}

// Subscribes anew each time, so a second call would have each event raised twice.
void SkeletonEventHelper::Bind() {
    OVERRIDABLE(Bind);
    skeletonComponent = GetComponent<SkeletonAnimation>();
    if (!skeletonComponent) return;

    // The subscriptions are not taken back when this component goes, so each one tests the
    // reference before it uses the component.
    const Ref self(this);
    const auto raising = [&](const char* key) {
        return [self, key](TrackEntry&) {
            if (self) self->Raise(key);
        };
    };
    skeletonComponent->eventFired.Add([self](TrackEntry& entry, const SkeletonEvent& event) {
        if (self) self->HandleEvent(entry, event);
    });
    skeletonComponent->started.Add(raising(START_EVENT));
    skeletonComponent->ended.Add(raising(END_EVENT));
    // When a key occurs twice the last entry wins, and an entry without calls leaves its key
    // empty. Callbacks added by code before the start are lost if their key is listed here.
    for (const auto& [key, handler] : handlers) Replace(keyFrameEventDict[key], handler);
}

void SkeletonEventHelper::AddStartEventHandler(Handler callback) {
    OVERRIDABLE(AddStartEventHandler, callback);
    Add(START_EVENT, callback);
}

void SkeletonEventHelper::RemoveStartEventHandler(Handler callback) {
    OVERRIDABLE(RemoveStartEventHandler, callback);
    // `Remove` reads null as "all of them", so null is stopped here and a missing callback cannot
    // wipe the start list.
    if (callback) Remove(START_EVENT, callback);
}

void SkeletonEventHelper::AddEndEventHandler(Handler callback) {
    OVERRIDABLE(AddEndEventHandler, callback);
    Add(END_EVENT, callback);
}

void SkeletonEventHelper::RemoveEndEventHandler(Handler callback) {
    OVERRIDABLE(RemoveEndEventHandler, callback);
    if (callback) Remove(END_EVENT, callback);
}

void SkeletonEventHelper::AddCustomEventHandler(const std::string& key, Handler callback) {
    OVERRIDABLE(AddCustomEventHandler, key, callback);
    Add(key, callback);
}

void SkeletonEventHelper::RemoveCustomEventHandler(const std::string& key, Handler callback) {
    OVERRIDABLE(RemoveCustomEventHandler, key, callback);
    Remove(key, callback);
}

void SkeletonEventHelper::HandleEvent(TrackEntry& entry, const SkeletonEvent& event) {
    OVERRIDABLE(HandleEvent, entry, event);
    Raise(event.name);
}

void SkeletonEventHelper::Clear() {
    OVERRIDABLE(Clear);
    keyFrameEventDict.clear();
}

void SkeletonEventHelper::Add(const std::string& key, const Handler& callback) {
    OVERRIDABLE(Add, key, callback);
    // The handler's address marks the entry for `Remove`. The lambda shares ownership, so the
    // address cannot pass to another handler while the entry is listed. Null adds nothing and
    // creates no key.
    if (callback) keyFrameEventDict[key].Add([callback] { callback->Call({}); }, callback.get());
}

void SkeletonEventHelper::Remove(const std::string& key, const Handler& callback) {
    OVERRIDABLE(Remove, key, callback);
    // Looked up with `find`, since indexing would create an empty list for an unknown key.
    const auto found = keyFrameEventDict.find(key);
    if (found != keyFrameEventDict.end()) callback ? found->second.Remove(callback.get()) : found->second.Clear();
}

void SkeletonEventHelper::Raise(const std::string& key) const {
    OVERRIDABLE(Raise, key);
    const auto found = keyFrameEventDict.find(key);
    if (found != keyFrameEventDict.end()) found->second();
}
