/*
 * Drives the restricted mode's screen. OnCreate runs the shared set-up of ComplianceScreen, ties
 * each button to one handler, hides the notice button and picks the picture for the channel. After
 * that the class only reacts to clicks: its handlers load "Privacy", quit, open or close the
 * settings panel, or switch its tab through ShowTab. The handlers for the policy documents are
 * inherited.
 */
#include "startup/screens/ui_false_model.h"

#include "runtime/loop/application.h"
#include "runtime/scene/scenes.h"
#include "script/override.h"

using namespace runtime;

const Description UIFalseModel::description = Describe<UIFalseModel, Component>("UIFalseModel")
                                                  .HiddenField("panelTiShi", &UIFalseModel::panelTiShi)
                                                  .HiddenField("panelSet", &UIFalseModel::panelSet)
                                                  .HiddenField("panelGongGao", &UIFalseModel::panelGongGao)
                                                  .HiddenField("panelPrivacy", &UIFalseModel::panelPrivacy)
                                                  .HiddenField("roomDaoju", &UIFalseModel::roomDaoju)
                                                  .HiddenField("btnSet", &UIFalseModel::btnSet)
                                                  .HiddenField("btnTuiChu", &UIFalseModel::btnTuiChu)
                                                  .HiddenField("btnAgree", &UIFalseModel::btnAgree)
                                                  .HiddenField("btnJuJue", &UIFalseModel::btnJuJue)
                                                  .HiddenField("btnPrivacy", &UIFalseModel::btnPrivacy)
                                                  .HiddenField("btnGongGao", &UIFalseModel::btnGongGao)
                                                  .HiddenField("goPrivacySelect", &UIFalseModel::goPrivacySelect)
                                                  .HiddenField("goGongGaoSelect", &UIFalseModel::goGongGaoSelect)
                                                  .HiddenField("btnClose", &UIFalseModel::btnClose)
                                                  .HiddenField("btnYongHuXieYi", &UIFalseModel::btnYongHuXieYi)
                                                  .HiddenField("btnYinSi", &UIFalseModel::btnYinSi)
                                                  .HiddenField("btnZhaiYao", &UIFalseModel::btnZhaiYao)
                                                  .HiddenField("btnPersonQingDan", &UIFalseModel::btnPersonQingDan)
                                                  .HiddenField("btnShouJiQingDan", &UIFalseModel::btnShouJiQingDan)
                                                  .HiddenField("btnQuanXian", &UIFalseModel::btnQuanXian)
                                                  .HiddenField("ImageCourt", &UIFalseModel::ImageCourt)
                                                  .HiddenField("ImageVelTor", &UIFalseModel::ImageVelTor);

UIFalseModel::UIFalseModel() { OVERRIDABLE_NEW(UIFalseModel); }

void UIFalseModel::OnCreate() {
    OVERRIDABLE(OnCreate);
    // This override replaces the base version, which therefore runs only because it is called
    // here.
    ComplianceScreen::OnCreate();
    Wire(roomDaoju, &UIFalseModel::OnClickBtnGoYinSi);
    Wire(btnSet, &UIFalseModel::OnClickBtnSetOpen);
    Wire(btnTuiChu, &UIFalseModel::OnClickBtnTuiChuOpen);
    Wire(btnAgree, &UIFalseModel::OnClickBtnAgree);
    Wire(btnJuJue, &UIFalseModel::OnClickBtnJuJue);
    Wire(btnGongGao, &UIFalseModel::OnClickBtnGongGaoOpen);
    Wire(btnClose, &UIFalseModel::OnClickBtnClose);
    Wire(btnPrivacy, &UIFalseModel::OnClickBtnPrivacy);
    // From here on the handlers are the inherited ones, one for each policy document.
    Wire(btnYongHuXieYi, &UIFalseModel::OnClickBtnGoUrl);
    Wire(btnYinSi, &UIFalseModel::OnClickBtnGoUrl2);
    Wire(btnZhaiYao, &UIFalseModel::OnClickBtnGourlsummary);
    Wire(btnPersonQingDan, &UIFalseModel::OnClickBtnGourlPerson);
    Wire(btnShouJiQingDan, &UIFalseModel::OnClickBtnGourlShouJi);
    Wire(btnQuanXian, &UIFalseModel::OnClickBtnGourlQuanXian);
    // Hidden after it has been wired, so its handler is in place should something show it again.
    // While it is hidden the user has no button for the notice tab.
    btnGongGao->SetActive(false);

    // Union 427 matches with any site, but union 145 only with site 222: 145 with 224 gets
    // ImageCourt unless IsOwnChannel says otherwise. The second image takes the negated value, so
    // exactly one of the two is active.
    const bool isVelTor = unionID == "427" || (unionID == "145" && siteID == "222") || IsOwnChannel();
    ImageVelTor->SetActive(isVelTor);
    ImageCourt->SetActive(!isVelTor);
}

// Going back lets the user answer again: UIPrivacy shows its panel unless, on Android, it finds
// consent stored.
void UIFalseModel::OnClickBtnGoYinSi() {
    OVERRIDABLE(OnClickBtnGoYinSi);
    Scenes::Load("Privacy");
}

void UIFalseModel::OnClickBtnTuiChuOpen() {
    OVERRIDABLE(OnClickBtnTuiChuOpen);
    Scenes::Load("Privacy");
}

// Writes nothing to the cache before quitting, so the stored answer stays as it was.
void UIFalseModel::OnClickBtnAgree() {
    OVERRIDABLE(OnClickBtnAgree);
    Application::Quit();
}

void UIFalseModel::OnClickBtnJuJue() {
    OVERRIDABLE(OnClickBtnJuJue);
    Application::Quit();
}

// Does not choose a tab. The panel opens with the one that was last selected, or at first with the
// state set in the scene.
void UIFalseModel::OnClickBtnSetOpen() {
    OVERRIDABLE(OnClickBtnSetOpen);
    panelSet->sceneObject().SetActive(true);
}

// Leaves the tabs' own active flags alone, which is why the selection survives until the next
// opening.
void UIFalseModel::OnClickBtnClose() {
    OVERRIDABLE(OnClickBtnClose);
    panelSet->sceneObject().SetActive(false);
}

void UIFalseModel::OnClickBtnPrivacy() {
    OVERRIDABLE(OnClickBtnPrivacy);
    ShowTab(Tab::Privacy);
}

void UIFalseModel::OnClickBtnGongGaoOpen() {
    OVERRIDABLE(OnClickBtnGongGaoOpen);
    ShowTab(Tab::Notice);
}

// Has no body beyond the hook through which a script can supply one.
void UIFalseModel::HideThisPanel() { OVERRIDABLE(HideThisPanel); }

// Sets all four objects from the same comparison, so the result does not depend on the previous
// state and a repeated call changes nothing. With Tab::Notice, panelPrivacy and its marker go off
// while panelGongGao and its marker go on. A new tab needs a panel and marker pair of its own
// here; the existing pairs then switch off by themselves.
void UIFalseModel::ShowTab(Tab tab) {
    OVERRIDABLE(ShowTab, tab);
    panelPrivacy->sceneObject().SetActive(tab == Tab::Privacy);
    goPrivacySelect->SetActive(tab == Tab::Privacy);
    panelGongGao->sceneObject().SetActive(tab == Tab::Notice);
    goGongGaoSelect->SetActive(tab == Tab::Notice);
}
