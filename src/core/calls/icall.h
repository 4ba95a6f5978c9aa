#pragma once

#include <optional>

#include "runtime/base/value.h"

// The call bridge. Everything above it passes a callee as a plain value. Main thread only, and not overridable.

/// How a callee is called and let go.
class ICallInterface {
public:
    virtual ~ICallInterface() = default;

    virtual std::optional<runtime::Values> Call(const runtime::Value& caller, const runtime::Values& args) = 0;
    virtual void Dispose(runtime::Value& caller) = 0;
};

/// Calls script functions, with each element as one argument, and discards their results.
class LCallInternal final : public ICallInterface {
public:
    std::optional<runtime::Values> Call(const runtime::Value& caller, const runtime::Values& args) override;
    void Dispose(runtime::Value& caller) override;
};

/// A pooled handle for calling one callee through the installed interface.
class ICall final : public std::enable_shared_from_this<ICall> {
public:
    static constexpr size_t MaxPoolSize = 100;

    explicit ICall(runtime::Value callee) : caller(std::move(callee)) {}

    /// Until one is installed, calls do nothing.
    static void Conf(std::unique_ptr<ICallInterface> callInterface);
    static std::shared_ptr<ICall> Get(runtime::Value callee);
    /// Takes a handle, calls, and gives the handle back however the call ends.
    static void CallOnce(const runtime::Value& callee, const runtime::Values& args);

    std::optional<runtime::Values> CallInternal(const runtime::Values& args);
    void Dispose();

private:
    static inline std::vector<std::shared_ptr<ICall>> pool;
    static inline std::unique_ptr<ICallInterface> interf;

    runtime::Value caller;
};
