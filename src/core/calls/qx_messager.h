#pragma once

#include <unordered_map>

#include "runtime/base/value.h"

namespace QX::Framework {

/// The script functions registered for one message code, each once, in the order of registration.
class QXMessage final : public runtime::Object {
public:
    QXMessage();

    /// Ignores null.
    void Add(const runtime::Value& action);
    void Remove(const runtime::Value& action);
    int Count() const;
    /// Calls those that were registered when it began. An error ends the walk and reaches the caller.
    void Execute(const runtime::Values& objs);

private:
    runtime::Values actionList_;
};

/// A message bus to the scripts: from a code to the functions registered for it. Main thread only.
class QxMessager final : public runtime::Object {
public:
    QxMessager();

    void Register(const std::string& code, const runtime::Value& func);
    void UnRegister(const std::string& code, const runtime::Value& func);
    void Act(const std::string& code, const runtime::Values& objs);

private:
    std::unordered_map<std::string, std::shared_ptr<QXMessage>> messageList_;
};

}  // namespace QX::Framework
