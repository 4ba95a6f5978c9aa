#include "ui/text/ui_text_ani.h"

#include "runtime/base/strings.h"
#include "script/override.h"
#include "ui/relays/relay.h"

using namespace runtime;

namespace {

/// A text with the tags of its first colour span taken out, to be put back around any part of it.
class SpannedText {
public:
    explicit SpannedText(std::string_view text) : sNewStr(ToCodePoints(text)) {
        const size_t open = sNewStr.find(U"<color");
        const size_t openEnd = sNewStr.find(U'>', open);
        const size_t close = sNewStr.find(sColorTextEnd, openEnd);
        if (close == none) return;
        sColorTextStart = sNewStr.substr(open, openEnd + 1 - open);
        m_nColorIndexStart = open;
        m_nColorIndexEnd = close - sColorTextStart.size();
        sNewStr.erase(close, sColorTextEnd.size()).erase(open, sColorTextStart.size());
    }

    size_t length() const { return sNewStr.size(); }

    /// A line break that is written out, as a backslash and an "n", appears with the character after it.
    bool EndsInEscape(size_t count) const {
        const std::u32string_view prefix(sNewStr.data(), count);
        return prefix.ends_with(U'\\') || prefix.ends_with(U"\\n");
    }

    std::string Prefix(size_t count) const {
        std::u32string sTemp = sNewStr.substr(0, count);
        if (count > m_nColorIndexStart) {
            sTemp.insert(std::min(count, m_nColorIndexEnd), sColorTextEnd).insert(m_nColorIndexStart, sColorTextStart);
        }
        return ToUtf8(sTemp);
    }

private:
    static constexpr size_t none = std::u32string::npos;
    static constexpr std::u32string_view sColorTextEnd = U"</color>";

    std::u32string sNewStr;
    std::u32string sColorTextStart;
    size_t m_nColorIndexStart = none;
    size_t m_nColorIndexEnd = none;
};

}  // namespace

const Description UITextAni::description =
    Describe<UITextAni, Component>("UITextAni").HiddenField("m_cdPer", &UITextAni::m_cdPer);

UITextAni::UITextAni() { OVERRIDABLE_NEW(UITextAni); }

void UITextAni::OnCreate() {
    OVERRIDABLE(OnCreate);
    CheckInit();
}

void UITextAni::CheckInit() {
    OVERRIDABLE(CheckInit);
    if (!std::exchange(m_bInited, true)) m_txAni = GetComponent<Text>();
}

void UITextAni::PlayTextAni(const std::string& sText, std::function<void()> callback) {
    OVERRIDABLE(PlayTextAni, sText, callback);
    CheckInit();
    if (sText.empty() || !isActiveAndEnabled()) return;
    m_sTextAni = sText;
    reveal_.Stop();
    AcPlayDoneCallBack = std::move(callback);
    // A text with nothing to show calls back at once, and the callback may have begun the next reveal.
    if (const RoutineHandle started = StartRoutine(IEPlayTextAni()); started.IsRunning()) reveal_ = started;
}

void UITextAni::KillAni() {
    OVERRIDABLE(KillAni);
    AcPlayDoneCallBack = nullptr;
    reveal_.Stop();
}

void UITextAni::SetCDPer(float cd) {
    OVERRIDABLE(SetCDPer, cd);
    m_cdPer = cd;
}

Routine UITextAni::IEPlayTextAni() {
    OVERRIDABLE_ROUTINE(IEPlayTextAni);
    if (m_sTextAni.empty()) co_return;
    const SpannedText text(m_sTextAni);
    for (size_t i = 1; i <= text.length(); ++i) {
        if (text.EndsInEscape(i)) continue;
        if (!m_txAni) co_return;
        m_txAni->SetText(text.Prefix(i));
        co_await Seconds(m_cdPer);
    }
    Relay(AcPlayDoneCallBack);
}
