#include "runtime/base/event.h"

#include <algorithm>
#include <mutex>

namespace runtime {
namespace {

// Held only to swap or copy one pointer, so all events can share it. Replaced lists die outside it, since a
// handler's destructor may touch another event.
std::mutex listMutex;

}  // namespace

void EventBase::Append(std::shared_ptr<Handler> handler) {
    std::shared_ptr<const Handlers> replaced;
    const std::lock_guard lock(listMutex);
    auto handlers = handlers_ ? std::make_shared<Handlers>(*handlers_) : std::make_shared<Handlers>();
    handlers->push_back(std::move(handler));
    replaced = std::exchange(handlers_, std::move(handlers));
}

void EventBase::Remove(const void* key) {
    std::shared_ptr<const Handlers> replaced;
    const std::lock_guard lock(listMutex);
    if (!handlers_ || !key) return;
    auto handlers = std::make_shared<Handlers>(*handlers_);
    const auto last =
        std::find_if(handlers->rbegin(), handlers->rend(), [key](const auto& handler) { return handler->key == key; });
    if (last == handlers->rend()) return;
    (*last)->removed = true;
    handlers->erase(std::next(last).base());
    replaced = std::exchange(handlers_, handlers->empty() ? nullptr : handlers);
}

void EventBase::Clear() {
    std::shared_ptr<const Handlers> replaced;
    const std::lock_guard lock(listMutex);
    replaced = std::exchange(handlers_, nullptr);
    if (!replaced) return;
    for (const auto& handler : *replaced) handler->removed = true;
}

std::shared_ptr<const EventBase::Handlers> EventBase::Snapshot() const {
    const std::lock_guard lock(listMutex);
    return handlers_;
}

}  // namespace runtime
