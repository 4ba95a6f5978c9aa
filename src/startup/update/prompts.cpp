#include "startup/update/prompts.h"

#include "core/logging/debugger.h"
#include "startup/screens/ui_tips.h"

namespace prompts {

runtime::Task<bool> Ask(std::string text, bool isOnlyYes) {
    // The box would drop this prompt for an earlier one, which may even be hidden.
    while (UITips::Instance() && UITips::Instance()->isPending()) {
        UITips::Instance()->sceneObject().SetActive(true);
        co_await runtime::NextFrame();
    }
    if (!UITips::Instance()) {
        Debugger::LogError("there is no message box for: " + text);
        co_await runtime::Seconds(2);
        co_return isOnlyYes;
    }
    const runtime::Completion<bool> answer;
    UITips::Instance()->ShowSysMsg(text, isOnlyYes, [answer](bool isOK) { answer.SetResult(isOK); });
    co_return co_await answer;
}

runtime::Routine Confirm(std::string text, std::function<void()> action) {
    co_await Ask(text, true);
    action();
}

}  // namespace prompts
