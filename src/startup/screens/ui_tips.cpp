#include "startup/screens/ui_tips.h"

#include <fmt/core.h>

#include "core/logging/debugger.h"
#include "runtime/ui/button.h"
#include "runtime/ui/text.h"
#include "script/override.h"

using runtime::Button;
using runtime::Ref;

const runtime::Description UITips::description = runtime::Describe<UITips, Component>("UITips");

UITips::UITips() { OVERRIDABLE_NEW(UITips); }

UITips* UITips::Instance() {
    OVERRIDABLE_STATIC(Instance);
    return mInstance;
}

void UITips::OnCreate() {
    OVERRIDABLE(OnCreate);
    mInstance = this;
    myTran = &transform();
    myObj = &sceneObject();
    txtContent = Ref(myTran->Find("txtContentValue"))->GetComponent<runtime::Text>();

    const auto wire = [this](const char* name, void (UITips::*handler)()) {
        Button& button = Button::At(*myTran, name);
        button.onClick.Add([self = Ref(this), handler] {
            if (self) (*self.*handler)();
        });
        return &button.sceneObject();
    };
    btnYesOne = wire("btnYesOne", &UITips::BtnClickToDoYes);
    btnYes = wire("btnYes", &UITips::BtnClickToDoSure);
    btnExit = wire("btnExit", &UITips::BtnClickToDoExit);
    myObj->SetActive(false);
}

void UITips::OnFocus(bool focused) { OVERRIDABLE(OnFocus, focused); }

void UITips::ShowSysMsg(const std::string& msg, bool isOnlyYes, DegTipCallBack callBack) {
    OVERRIDABLE(ShowSysMsg, msg, isOnlyYes, callBack);
    myObj->SetActive(true);
    if (degBtnCallBack) {
        return Debugger::Log(fmt::format("当前存在未完成操作：{}/methed={}", txtContent->text(),
                                         runtime::ClassNameOf(degBtnCallBack.target_type())));
    }
    degBtnCallBack = std::move(callBack);
    btnYesOne->SetActive(isOnlyYes);
    btnYes->SetActive(!isOnlyYes);
    btnExit->SetActive(!isOnlyYes);
    txtContent->SetText(msg);
    transform().SetAsLastSibling();
}

void UITips::HideThisPanel() {
    OVERRIDABLE(HideThisPanel);
    if (myObj) myObj->SetActive(false);
}

void UITips::BtnClickToDoYes() {
    OVERRIDABLE(BtnClickToDoYes);
    Answer(true);
}

void UITips::BtnClickToDoSure() {
    OVERRIDABLE(BtnClickToDoSure);
    Answer(true);
}

void UITips::BtnClickToDoExit() {
    OVERRIDABLE(BtnClickToDoExit);
    Answer(false);
}

bool UITips::isPending() const {
    OVERRIDABLE(isPending);
    return degBtnCallBack != nullptr;
}

void UITips::Answer(bool isOK) {
    OVERRIDABLE(Answer, isOK);
    // A callback that fails must not leave the box covering the screen for good.
    if (const DegTipCallBack callBack = degBtnCallBack) runtime::Guarded([&] { callBack(isOK); });
    if (myObj) myObj->SetActive(false);
    if (txtContent) txtContent->SetText("");
    degBtnCallBack = nullptr;
}
