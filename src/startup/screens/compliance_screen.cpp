/*
 * Builds the addresses of the policy pages from the channel's identity and opens them in the
 * browser. `OnCreate` has to run first, since it reads the server and the identity from the SDK,
 * the settings and the constants. Each click handler then passes a page type to `OpenPage`, which
 * gets the address from `GetPrivacyByIndex` and refuses one that has no server.
 */
#include "startup/screens/compliance_screen.h"

#include <fmt/core.h>

#include "core/config/constant.h"
#include "platform/sdk_mgr.h"
#include "runtime/base/console.h"
#include "runtime/loop/application.h"
#include "runtime/ui/button.h"
#include "script/override.h"
#include "startup/screens/ui_false_model.h"
#include "startup/screens/ui_privacy.h"

namespace {

// 1 and 2 choose two different test servers; any other value, 0 included, gives the regular one.
// The reference points into the settings, so the caller copies the text before changing it.
const std::string& ServerFor(int environment) {
    const Settings& settings = Settings::Current();
    if (environment == 1) return settings.compliance.testGatewayUrl;
    return environment == 2 ? settings.webService.testUrl : settings.webService.url;
}

}  // namespace

template <class Self>
Self* ComplianceScreen<Self>::Instance() {
    OVERRIDABLE_STATIC(Instance);
    return mInstance;
}

template <class Self>
void ComplianceScreen<Self>::OnCreate() {
    OVERRIDABLE(OnCreate);
    // The cast holds because `Self` derives from this template. Each `Self` has its own static
    // instance, so the two scenes do not displace each other.
    mInstance = static_cast<Self*>(this);
    auto& sdk = QX::Framework::SDKMgr::Instance().SDKFramework();
    gameversion = sdk.GetGameVersion();
    channelPlatform = sdk.GetMetaDataSdk("channelPlatform");
    unionID = std::to_string(Constant::UNIONID);
    siteID = std::to_string(Constant::SITEID);
    privacyUrl = ServerFor(sdk.GetIsDebug());
    // The page pattern starts with a slash, so one at the end of the server would be doubled.
    if (privacyUrl.ends_with('/')) privacyUrl.pop_back();
}

// `handler` is a member of `Self`, so a derived screen can wire its own methods as well as those
// defined here.
template <class Self>
void ComplianceScreen<Self>::Wire(const Node& button, void (Self::*handler)()) {
    OVERRIDABLE(Wire, button, handler);
    const runtime::Ref self(static_cast<Self*>(this));
    runtime::Ref(button->GetComponent<runtime::Button>())->onClick.Add([self, handler] { (*self.*handler)(); });
}

template <class Self>
std::string ComplianceScreen<Self>::GetPrivacyByIndex(int index) {
    OVERRIDABLE(GetPrivacyByIndex, index);
    // The arguments must keep the order of the pattern's numbers: `index` is `{3}`, so 6 ends up
    // as `type=6`.
    return privacyUrl + fmt::format(pagePattern, gameID, unionID, siteID, index, gameversion);
}

template <class Self>
void ComplianceScreen<Self>::OpenPage(int type, std::string& address) {
    OVERRIDABLE(OpenPage, type, std::ref(address));
    address = GetPrivacyByIndex(type);
    // The opener would take the bare path for a local file.
    if (address.starts_with('/')) return runtime::Console::LogError("the settings give no server for " + address);
    runtime::Application::OpenURL(address);
}

// The page types do not follow the order of the handlers: 1 is the privacy policy, 2 its summary,
// 3 what is collected, 4 what is shared, 5 the permissions and 6 the user agreement.
template <class Self>
void ComplianceScreen<Self>::OnClickBtnGoUrl() {
    OVERRIDABLE(OnClickBtnGoUrl);
    OpenPage(6, urlYongHuXieYi);
}

template <class Self>
void ComplianceScreen<Self>::OnClickBtnGoUrl2() {
    OVERRIDABLE(OnClickBtnGoUrl2);
    OpenPage(1, urlYinSi);
}

template <class Self>
void ComplianceScreen<Self>::OnClickBtnGourlsummary() {
    OVERRIDABLE(OnClickBtnGourlsummary);
    OpenPage(2, urlsummary);
}

template <class Self>
void ComplianceScreen<Self>::OnClickBtnGourlPerson() {
    OVERRIDABLE(OnClickBtnGourlPerson);
    OpenPage(4, urlPerson);
}

template <class Self>
void ComplianceScreen<Self>::OnClickBtnGourlShouJi() {
    OVERRIDABLE(OnClickBtnGourlShouJi);
    OpenPage(3, urlShouJi);
}

template <class Self>
void ComplianceScreen<Self>::OnClickBtnGourlQuanXian() {
    OVERRIDABLE(OnClickBtnGourlQuanXian);
    OpenPage(5, urlQuanXianLieBiao);
}

// False until `OnCreate` has read the channel, as the name is empty before that.
template <class Self>
bool ComplianceScreen<Self>::IsOwnChannel() const {
    OVERRIDABLE(IsOwnChannel);
    return channelPlatform == "233zuzuzi" || channelPlatform == "qmvr";
}

// The method bodies are visible in this source file alone, so a further screen built on the
// template needs its own line here, or it will not link.
template class ComplianceScreen<UIPrivacy>;
template class ComplianceScreen<UIFalseModel>;
