#pragma once

#include <utility>

#include "runtime/base/error.h"

namespace runtime {

/// Gives a variable a value until the end of the scope.
template <class T>
class ScopedValue {
public:
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : variable_(variable), previous_(std::exchange(variable, std::move(value))) {}
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { variable_ = std::move(previous_); }

private:
    T& variable_;
    T previous_;
};

/// Runs an action at the end of the scope, however it is left. An error of the action goes to the console, since a
/// destructor cannot let it pass, least of all while another error leaves the scope.
template <class Action>
class Finally {
public:
    explicit Finally(Action action) : action_(std::move(action)) {}
    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;
    ~Finally() { Guarded(action_); }

private:
    Action action_;
};

}  // namespace runtime
