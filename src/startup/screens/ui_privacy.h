#pragma once

#include "runtime/ui/rect_transform.h"
#include "startup/screens/compliance_screen.h"

class HyperLinkText;

/// The scene "Privacy": the channel's consent text with its links. Agreeing is stored and leads to "Logon", where
/// Android goes at once from then on. Refusing twice leads to "FalseModel".
class UIPrivacy final : public ComplianceScreen<UIPrivacy> {
public:
    static const runtime::Description description;

    UIPrivacy();

    /// Opens the document of that link name; any other is only logged.
    void OnClickGoUrl(const std::string& text);
    void OnClickBtnAgree();
    /// Shows the hint, whose own buttons refuse for good and open the privacy policy.
    void OnClickBtnJuJue();
    void OnClickBtnJuJue2();
    void OnClickBtnJYinSi();
    void HideThisPanel();

    /// Gives the body its font size after the delay. The rectangles are for a script that overrides it.
    runtime::Routine DelayFreeObjToPool(runtime::Ref<runtime::RectTransform> content,
                                        runtime::Ref<runtime::RectTransform> text, float seconds);
    runtime::Routine LoadSceneToLogon();

private:
    void OnCreate() override;
    void OnStart() override;
    void ShowChannelTexts();
    void ShowChannelTitle();
    void WireClicks();

    // Set in the scene.
    Node btn1, btn2, btn3, btn4, btn5, btn6;
    Node Tishi, Agree, JuJue, YinSi;
    Node ImageTitle, ImageTitle_qmvr, ImageTitle_dovra;
    Node ImageSmallTitle, ImageSmallTitle_qmvr, ImageSmallTitle_dovra;
    Node textYinSi;

    // Found at creation.
    Node myObj, textContent, btnAgree, btnJuJue;
    runtime::Ref<runtime::Transform> panel, tranPanelPrivacy;
    runtime::Ref<runtime::RectTransform> rectBtn1, rectBtn2;
    runtime::Ref<HyperLinkText> thisText, yinSiText;

    std::string agreeture = "1";
    std::string isAgree = "0";
    int isAgreeType = 100000;
};
