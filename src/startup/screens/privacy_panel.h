#pragma once

#include "runtime/scene/scene_object.h"

namespace runtime {
class Button;
}

/// The consent panel of the start-up: accept, refuse, and six links to the policy documents.
/// Either answer calls its callback and then destroys the panel.
class PrivacyPanel final : public runtime::Component {
public:
    static const runtime::Description description;

    // Below the setting `compliance.documentUrl`.
    static constexpr const char* PRIVACY_YINSI_URL = "/Compliance/tooldocument/use/100067_999_635_147.html";
    static constexpr const char* PRIVACY_YONGHU_URL = "/Compliance/tooldocument/use/100067_999_635_145.html";
    static constexpr const char* PRIVACY_QUANXIAN_URL = "/Compliance/tooldocument/use/100067_145_637_106.html";
    static constexpr const char* PRIVACY_DISAN_URL = "/Compliance/tooldocument/use/100067_999_635_146.html";
    static constexpr const char* PRIVACY_GAIYAO_URL = "/Compliance/tooldocument/use/100067_999_635_148.html";
    // Below the setting `webService.url`.
    static constexpr const char* PRIVACY_GEREN_URL = "/v1/data/privacy-collect?gameId=635&unionId=999&siteId=637";

    PrivacyPanel();

    void ShowPrivacyPanel();
    /// Also destroys it.
    void HidePrivacyPanel();
    void SetOnPrivacyAccepted(std::function<void()> action);
    void SetOnPrivacyRefused(std::function<void()> action);

private:
    /// Where a button is, which field holds it, and what a click on it does.
    struct Wire {
        const char* path;
        runtime::Ref<runtime::Button> PrivacyPanel::*button;
        void (PrivacyPanel::*handler)();
    };
    static const Wire wires[8];

    void OnCreate() override;
    void OnDestroy() override;
    void InitUI();

    void OnButtonSureClick();
    void OnButtonRefuseClick();
    void OnPrivacyYinSiClick();
    void OnPrivacyYongHuClick();
    void OnPrivacyYinYongClick();
    void OnPrivacyGeRenClick();
    void OnPrivacyDiSanClick();
    void OnPrivacyYinSiGaiYaoClick();
    /// Does nothing, for a script to override.
    void PlayButtonSound();

    void Answer(std::function<void()> callback);
    void OpenDocument(std::string base, const char* path);

    runtime::Ref<runtime::Button> buttonSure, buttonRefuse;
    runtime::Ref<runtime::Button> privacyYinSiBtn, privacyYongHuBtn, privacyYinYongBtn, privacyGeRenBtn,
        privacyDiSanBtn, privacyYinSiGaiYaoBtn;
    std::function<void()> OnPrivacyAccepted, OnPrivacyRefused;
};
