/*
 * Connects the consent panel's buttons to their actions through one table, which InitUI walks to
 * subscribe and OnDestroy walks again to unsubscribe. Both answers end in Answer, which runs the
 * stored callback and closes the panel; the six links end in OpenDocument, which joins a server
 * from the settings to a fixed path. The callbacks have to be set before the user answers, since
 * an answer without one just closes the panel.
 */
#include "startup/screens/privacy_panel.h"

#include "core/config/settings.h"
#include "runtime/base/console.h"
#include "runtime/loop/application.h"
#include "runtime/ui/button.h"
#include "script/override.h"

using runtime::Button;

const runtime::Description PrivacyPanel::description = runtime::Describe<PrivacyPanel, Component>("PrivacyPanel");

// The header declares this table with 8 entries, so adding or removing a row means changing that
// number too. The order of rows is free, because each names its own field and handler.
const PrivacyPanel::Wire PrivacyPanel::wires[] = {
    {"PanelContent/bg/PanelList/ButtonSure", &PrivacyPanel::buttonSure, &PrivacyPanel::OnButtonSureClick},
    {"PanelContent/bg/PanelList/ButtonRefuse", &PrivacyPanel::buttonRefuse, &PrivacyPanel::OnButtonRefuseClick},
    {"PanelContent/bg/PrivacyYinSiBtn", &PrivacyPanel::privacyYinSiBtn, &PrivacyPanel::OnPrivacyYinSiClick},
    {"PanelContent/bg/PrivacyYongHuBtn", &PrivacyPanel::privacyYongHuBtn, &PrivacyPanel::OnPrivacyYongHuClick},
    {"PanelContent/bg/PrivacyYinYongBtn", &PrivacyPanel::privacyYinYongBtn, &PrivacyPanel::OnPrivacyYinYongClick},
    {"PanelContent/bg/PrivacyGeRenBtn", &PrivacyPanel::privacyGeRenBtn, &PrivacyPanel::OnPrivacyGeRenClick},
    {"PanelContent/bg/PrivacyDiSanBtn", &PrivacyPanel::privacyDiSanBtn, &PrivacyPanel::OnPrivacyDiSanClick},
    {"PanelContent/bg/PrivacyYinSiGaiYaoBtn", &PrivacyPanel::privacyYinSiGaiYaoBtn,
     &PrivacyPanel::OnPrivacyYinSiGaiYaoClick},
};

PrivacyPanel::PrivacyPanel() { OVERRIDABLE_NEW(PrivacyPanel); }

void PrivacyPanel::OnCreate() {
    OVERRIDABLE(OnCreate);
    InitUI();
}

void PrivacyPanel::InitUI() {
    OVERRIDABLE(InitUI);
    for (const Wire& wire : wires) {
        // The click action keeps a reference to its row, which is sound because the table is
        // static. The trailing `this` is the key by which OnDestroy removes the action again.
        this->*wire.button = &Button::At(transform(), wire.path);
        (this->*wire.button)->onClick.Add([self = runtime::Ref(this), &wire] { (*self.*wire.handler)(); }, this);
    }
}

void PrivacyPanel::OnDestroy() {
    OVERRIDABLE(OnDestroy);
    for (const Wire& wire : wires) {
        // A field is still null for a row that InitUI did not reach.
        if (Button* button = this->*wire.button) button->onClick.Remove(this);
    }
    // Releases whatever the two callbacks had captured.
    OnPrivacyAccepted = OnPrivacyRefused = nullptr;
}

void PrivacyPanel::ShowPrivacyPanel() {
    OVERRIDABLE(ShowPrivacyPanel);
    sceneObject().SetActive(true);
}

void PrivacyPanel::HidePrivacyPanel() {
    OVERRIDABLE(HidePrivacyPanel);
    sceneObject().SetActive(false);
    sceneObject().Destroy();
}

void PrivacyPanel::SetOnPrivacyAccepted(std::function<void()> action) {
    OVERRIDABLE(SetOnPrivacyAccepted, action);
    OnPrivacyAccepted = std::move(action);
}

void PrivacyPanel::SetOnPrivacyRefused(std::function<void()> action) {
    OVERRIDABLE(SetOnPrivacyRefused, action);
    OnPrivacyRefused = std::move(action);
}

void PrivacyPanel::OnButtonSureClick() {
    OVERRIDABLE(OnButtonSureClick);
    Answer(OnPrivacyAccepted);
}

void PrivacyPanel::OnButtonRefuseClick() {
    OVERRIDABLE(OnButtonRefuseClick);
    Answer(OnPrivacyRefused);
}

// The callback is taken by value: closing the panel leads to OnDestroy, which clears both members,
// and the callback may itself close the panel while it is still running.
void PrivacyPanel::Answer(std::function<void()> callback) {
    OVERRIDABLE(Answer, callback);
    // The panel goes even when the callback fails, or a second click would run the start-up twice.
    if (callback) runtime::Guarded(callback);
    // The callback may already have destroyed the panel, for instance by calling HidePrivacyPanel.
    if (!IsDestroyed()) HidePrivacyPanel();
}

void PrivacyPanel::OnPrivacyYinSiClick() {
    OVERRIDABLE(OnPrivacyYinSiClick);
    OpenDocument(Settings::Current().compliance.documentUrl, PRIVACY_YINSI_URL);
}

void PrivacyPanel::OnPrivacyYongHuClick() {
    OVERRIDABLE(OnPrivacyYongHuClick);
    OpenDocument(Settings::Current().compliance.documentUrl, PRIVACY_YONGHU_URL);
}

void PrivacyPanel::OnPrivacyYinYongClick() {
    OVERRIDABLE(OnPrivacyYinYongClick);
    OpenDocument(Settings::Current().compliance.documentUrl, PRIVACY_QUANXIAN_URL);
}

void PrivacyPanel::OnPrivacyGeRenClick() {
    OVERRIDABLE(OnPrivacyGeRenClick);
    OpenDocument(Settings::Current().webService.url, PRIVACY_GEREN_URL);
}

void PrivacyPanel::OnPrivacyDiSanClick() {
    OVERRIDABLE(OnPrivacyDiSanClick);
    OpenDocument(Settings::Current().compliance.documentUrl, PRIVACY_DISAN_URL);
}

void PrivacyPanel::OnPrivacyYinSiGaiYaoClick() {
    OVERRIDABLE(OnPrivacyYinSiGaiYaoClick);
    OpenDocument(Settings::Current().compliance.documentUrl, PRIVACY_GAIYAO_URL);
}

void PrivacyPanel::PlayButtonSound() { OVERRIDABLE(PlayButtonSound); }

// The sound hook comes first, so it also runs for a click that opens nothing. `base` is a copy
// because its end may be cut off below.
void PrivacyPanel::OpenDocument(std::string base, const char* path) {
    OVERRIDABLE(OpenDocument, base, path);
    PlayButtonSound();
    // The opener would take the bare path for a local file.
    if (base.empty()) return runtime::Console::LogError(std::string("the settings give no server for ") + path);
    // The paths start with a slash, so "host/" and "/v1/data" join as "host/v1/data". Just one
    // trailing slash is dropped.
    if (base.ends_with('/')) base.pop_back();
    runtime::Application::OpenURL(base + path);
}
