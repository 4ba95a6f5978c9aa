#include "core/calls/qx_messager.h"

#include <algorithm>

#include "core/calls/icall.h"
#include "script/override.h"

namespace QX::Framework {

using runtime::Value;
using runtime::Values;

QXMessage::QXMessage() { OVERRIDABLE_NEW(QXMessage); }

void QXMessage::Add(const Value& action) {
    OVERRIDABLE(Add, action);
    if (action.IsNull() || std::ranges::find(actionList_, action) != actionList_.end()) return;
    actionList_.push_back(action);
}

void QXMessage::Remove(const Value& action) {
    OVERRIDABLE(Remove, action);
    std::erase(actionList_, action);
}

int QXMessage::Count() const {
    OVERRIDABLE(Count);
    return static_cast<int>(actionList_.size());
}

void QXMessage::Execute(const Values& objs) {
    OVERRIDABLE(Execute, objs);
    for (const Value& action : Values(actionList_)) ICall::CallOnce(action, objs);
}

QxMessager::QxMessager() { OVERRIDABLE_NEW(QxMessager); }

void QxMessager::Register(const std::string& code, const Value& func) {
    OVERRIDABLE(Register, code, func);
    if (!messageList_.contains(code)) messageList_.emplace(code, std::make_shared<QXMessage>());
    const std::shared_ptr<QXMessage> message = messageList_.at(code);
    message->Add(func);
}

void QxMessager::UnRegister(const std::string& code, const Value& func) {
    OVERRIDABLE(UnRegister, code, func);
    if (!messageList_.contains(code)) return;
    const std::shared_ptr<QXMessage> message = messageList_.at(code);
    message->Remove(func);
    if (message->Count() == 0) messageList_.erase(code);
}

void QxMessager::Act(const std::string& code, const Values& objs) {
    OVERRIDABLE(Act, code, objs);
    if (!messageList_.contains(code)) return;
    // Shared, since a handler may unregister the last function of the code.
    const std::shared_ptr<QXMessage> message = messageList_.at(code);
    message->Execute(objs);
}

}  // namespace QX::Framework
