#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/base/convert.h"
#include "runtime/base/error.h"

namespace runtime {

/// What all events share: a list of handlers that any thread may change, also while the event is being raised.
class EventBase {
public:
    EventBase() = default;
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;

    /// Removes the last handler that was added under this key. It is not called again, even by a raise under way.
    void Remove(const void* key);
    void Clear();
    bool empty() const { return !Snapshot(); }

protected:
    struct Handler {
        const void* key = nullptr;
        std::atomic<bool> removed = false;
    };
    using Handlers = std::vector<std::shared_ptr<Handler>>;

    void Append(std::shared_ptr<Handler> handler);
    /// Null when there are none.
    std::shared_ptr<const Handlers> Snapshot() const;

private:
    std::shared_ptr<const Handlers> handlers_;
};

/// A multicast callback. Handlers run in the order in which they were added.
template <class... Parameters>
class Event : public EventBase {
public:
    using Function = std::function<void(Parameters...)>;

    /// The key, usually the owner's address, is what `Remove` takes. A script function is its own key.
    void Add(Function function, const void* key = nullptr) {
        if (!function) return;
        auto handler = std::make_shared<TypedHandler>();
        handler->key = key ? key : CallableOf(function);
        handler->function = std::move(function);
        Append(std::move(handler));
    }

    /// Raises the event. A handler that throws ends the raise.
    void operator()(Parameters... arguments) const {
        ForEach([&](const Function& function) { function(arguments...); });
    }

    /// Raises the event. A handler that throws is logged and the others still run.
    void RaiseGuarded(Parameters... arguments) const {
        ForEach([&](const Function& function) { Guarded([&] { function(arguments...); }); });
    }

private:
    struct TypedHandler : Handler {
        Function function;
    };

    template <class Visit>
    void ForEach(const Visit& visit) const {
        const auto handlers = Snapshot();
        if (!handlers) return;
        for (const auto& handler : *handlers) {
            if (!handler->removed) visit(static_cast<const TypedHandler&>(*handler).function);
        }
    }
};

}  // namespace runtime
