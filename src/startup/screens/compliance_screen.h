#pragma once

#include "runtime/scene/scene_object.h"

/// What the two consent scenes share: the channel's identity, and the six policy documents, which open in the
/// system's browser.
template <class Self>
class ComplianceScreen : public runtime::Component {
public:
    /// Null outside its scene.
    static Self* Instance();

    /// The address of the page of that type.
    std::string GetPrivacyByIndex(int index);

    /// The user agreement, the privacy policy and its summary.
    void OnClickBtnGoUrl();
    void OnClickBtnGoUrl2();
    void OnClickBtnGourlsummary();
    /// The lists of what is shared, of what is collected, and of the permissions.
    void OnClickBtnGourlPerson();
    void OnClickBtnGourlShouJi();
    void OnClickBtnGourlQuanXian();

protected:
    using Node = runtime::Ref<runtime::SceneObject>;

    /// Becomes the instance, and reads the identity and the pages' server.
    void OnCreate() override;
    /// Throws when the object is missing or is no button.
    void Wire(const Node& button, void (Self::*handler)());
    bool IsOwnChannel() const;

    std::string unionID = "164", siteID = "635", channelPlatform;

private:
    static constexpr const char* pagePattern =
        "/v1/data/compliancIndexv2.html?gameId={0}&unionId={1}&siteId={2}&&type={3}&version={4}";

    void OpenPage(int type, std::string& address);

    static inline runtime::Ref<Self> mInstance;

    std::string privacyUrl, gameversion = "1.0.0", gameID = "635";
    /// The address last opened for each document.
    std::string urlYongHuXieYi = pagePattern, urlYinSi = pagePattern, urlsummary = pagePattern,
                urlQuanXianLieBiao = pagePattern, urlPerson = pagePattern, urlShouJi = pagePattern;
};
