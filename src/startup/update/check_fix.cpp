#include "startup/update/check_fix.h"

#include "core/logging/debugger.h"
#include "script/override.h"

const runtime::Description CheckFix::description = runtime::Describe<CheckFix, Component>("CheckFix");

DownLoadNode::DownLoadNode() { OVERRIDABLE_NEW(DownLoadNode); }

CheckFix::Attempt::Attempt() { OVERRIDABLE_NEW(Attempt); }

CheckFix::CheckFix() { OVERRIDABLE_NEW(CheckFix); }

CheckFix& CheckFix::Instance() {
    OVERRIDABLE_STATIC(Instance);
    return *mInstance;
}

void CheckFix::OnCreate() {
    OVERRIDABLE(OnCreate);
    mInstance = this;
}

void CheckFix::OnFrame() {
    OVERRIDABLE(OnFrame);
    // In this order, a finished file's place is taken in the same frame.
    CollectAttempts();
    if (isDownLoad) DownFileProcess();
}

void CheckFix::Dispose() { OVERRIDABLE(Dispose); }

void CheckFix::PostBigDataWebError(const std::string& error) { OVERRIDABLE(PostBigDataWebError, error); }

void CheckFix::Log(const std::string& text) {
    OVERRIDABLE_STATIC(Log, text);
    Debugger::Log(TAG + text);
}

void CheckFix::LogError(const std::string& text) {
    OVERRIDABLE_STATIC(LogError, text);
    Debugger::LogError(TAG + text);
}
