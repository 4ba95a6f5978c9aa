#include "core/calls/icall.h"

#include <stdexcept>

#include "runtime/base/scoped.h"

using runtime::Value;
using runtime::Values;

std::optional<Values> LCallInternal::Call(const Value& caller, const Values& args) {
    if (caller.IsNull()) return std::nullopt;
    auto* function = caller.As<runtime::Callable>();
    if (!function) throw std::invalid_argument("cannot call " + caller.KindName());
    function->Call(args);
    return std::nullopt;
}

void LCallInternal::Dispose(Value& caller) { caller = {}; }

void ICall::Conf(std::unique_ptr<ICallInterface> callInterface) { interf = std::move(callInterface); }

std::shared_ptr<ICall> ICall::Get(Value callee) {
    if (pool.empty()) return std::make_shared<ICall>(std::move(callee));
    std::shared_ptr<ICall> handle = std::move(pool.back());
    pool.pop_back();
    handle->caller = std::move(callee);
    return handle;
}

void ICall::CallOnce(const Value& callee, const Values& args) {
    const std::shared_ptr<ICall> handle = Get(callee);
    const runtime::Finally dispose([&] { handle->Dispose(); });
    handle->CallInternal(args);
}

std::optional<Values> ICall::CallInternal(const Values& args) {
    if (!interf || caller.IsNull()) return std::nullopt;
    return interf->Call(caller, args);
}

void ICall::Dispose() {
    if (pool.size() < MaxPoolSize) pool.push_back(shared_from_this());
    caller = {};
}
