#pragma once

#include <functional>

#include "runtime/base/value.h"

/// A callback slot: a script function, a host delegate, or both. Main thread only.
class QXEntry final : public runtime::Object {
public:
    using OnParams = std::function<void(const runtime::Values&)>;

    void SetEntryFunction(runtime::Value function) { luaFunction = std::move(function); }
    void SetInvoker(OnParams invoker) { action = std::move(invoker); }
    /// Forgets the function; the delegate stays.
    void Clean() { luaFunction = {}; }

    /// Runs the delegate, then the function. An error of either reaches the caller.
    void Call(const runtime::Values& objs);
    /// Calls a slot that may be absent, and that the call may replace.
    static void Fire(std::shared_ptr<QXEntry> entry, const runtime::Values& objs = {});

private:
    runtime::Value luaFunction;
    OnParams action;
};
