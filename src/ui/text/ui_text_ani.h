#pragma once

#include "runtime/ui/text.h"

/// A typewriter for the text on its object. It keeps the first colour span well-formed as it grows.
class UITextAni final : public runtime::Component {
public:
    static const runtime::Description description;

    UITextAni();

    /// Starts over, and calls back one step after the last character. Ignored for an empty text, and while disabled.
    void PlayTextAni(const std::string& sText, std::function<void()> callback);
    /// Leaves the text as far as it has come, and does not call back.
    void KillAni();
    /// In game seconds for each character.
    void SetCDPer(float cd);
    void CheckInit();
    runtime::Routine IEPlayTextAni();

private:
    void OnCreate() override;

    runtime::Ref<runtime::Text> m_txAni;
    bool m_bInited = false;
    std::string m_sTextAni;
    float m_cdPer = 0.05f;
    std::function<void()> AcPlayDoneCallBack;
    runtime::RoutineHandle reveal_;
};
