#pragma once

#include "runtime/scene/scene_object.h"

/// The splash of the first scene. After its time it loads "Logon", or on Android without consent "Privacy".
/// It stays for as long as the host's consent panel is unanswered.
class UIBg final : public runtime::Component {
public:
    static const runtime::Description description;

    UIBg();
    /// Null when there is no splash.
    static UIBg* Instance();
    /// Only deactivates it.
    void DestoryThis();

private:
    void OnCreate() override;
    void OnStart() override;
    runtime::Routine ShowLogo();
    runtime::Routine LeaveScene();

    static inline runtime::Ref<UIBg> mInstance;

    runtime::Ref<runtime::SceneObject> imgLogo, imgFont, imgBg;
    std::string isAgree = "0";
    std::string agreeture = "1";
    /// Not the key of `UIPrivacy`: only the scripts write this one.
    int isAgreeType = 10000;
};

/// A logo overlay that removes its object at most 1.5 s after its creation, and calls `Finish` as it goes.
class UILogo final : public runtime::Component {
public:
    static const runtime::Description description;

    UILogo();
    /// Makes one when there is none.
    static UILogo& Instance();
    /// Shows the overlay, and goes after the delay if that is sooner. An action replaces `Finish`.
    void Active(float delay, std::function<void()> action);
    void DestoryThis();

    std::function<void()> Finish;

private:
    void OnCreate() override;
    runtime::Routine FinishAfter(float seconds);

    static inline runtime::Ref<UILogo> mInstance;

    runtime::Ref<runtime::SceneObject> myObj, m_panelLogo, imgLogo, imgFont;
};

/// Does nothing; scenes may carry it.
class ShowVideoLogo final : public runtime::Component {
public:
    static const runtime::Description description;

    ShowVideoLogo();
};
