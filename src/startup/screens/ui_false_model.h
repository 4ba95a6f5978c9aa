#pragma once

#include "startup/screens/compliance_screen.h"

/// The scene "FalseModel": the restricted mode of a user who has refused consent. It offers the policy documents,
/// the way back to "Privacy", and the way out.
class UIFalseModel final : public ComplianceScreen<UIFalseModel> {
public:
    static const runtime::Description description;

    UIFalseModel();

    /// Both lead back to "Privacy".
    void OnClickBtnGoYinSi();
    void OnClickBtnTuiChuOpen();
    /// Both quit.
    void OnClickBtnAgree();
    void OnClickBtnJuJue();
    /// The settings panel, and its two tabs.
    void OnClickBtnSetOpen();
    void OnClickBtnClose();
    void OnClickBtnPrivacy();
    void OnClickBtnGongGaoOpen();
    /// Does nothing.
    void HideThisPanel();

private:
    enum class Tab { Privacy, Notice };

    void OnCreate() override;
    void ShowTab(Tab tab);

    // All set in the scene.
    runtime::Ref<runtime::Transform> panelTiShi, panelSet, panelGongGao, panelPrivacy;
    Node roomDaoju, btnSet, btnTuiChu, btnAgree, btnJuJue;
    Node btnPrivacy, btnGongGao, goPrivacySelect, goGongGaoSelect, btnClose;
    Node btnYongHuXieYi, btnYinSi, btnZhaiYao, btnPersonQingDan, btnShouJiQingDan, btnQuanXian;
    Node ImageCourt, ImageVelTor;
};
