#pragma once

#include "runtime/ui/button.h"

/// Tells a guide when the user clicks a button other than the one it points at. Its panel's finger button and
/// next button do not count.
class GuideEvent final : public runtime::Component {
public:
    static const runtime::Description description;

    GuideEvent();

    /// For the buttons that are active now. It replaces the action of an earlier call.
    void AddGuideClickAct(runtime::Button* guideBtn, std::function<void()> clickOtherBtnAct);
    void ClearGuideClickAct();

private:
    void OnCreate() override;

    std::vector<runtime::Ref<runtime::Button>> allButtons;
    std::function<void()> uAct;
    runtime::Ref<runtime::Button> fingerBtn, nextBtn;
};
