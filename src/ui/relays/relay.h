#pragma once

#include <functional>

/// Calls a callback if it is set. It takes a copy, since the callback may replace or clear itself.
template <class... Parameters, class... Arguments>
void Relay(std::function<void(Parameters...)> callback, Arguments&&... arguments) {
    if (callback) callback(std::forward<Arguments>(arguments)...);
}
