/*
 * Measures the frame rate in two independent components. `ShowFPS` counts frames in `OnFrame`,
 * lets `CheckFps` raise an alert to the scripts when the rate stays low, and draws its own label
 * in `OnLateFrame`. A static flag lets one `ShowFPS` at a time do the drawing, and the one that
 * set the flag clears it when destroyed. `ShowFps` writes the rate of a single frame into a text
 * at fixed intervals.
 */
#include "startup/screens/frame_rate.h"

#include <fmt/core.h>

#include "core/calls/game_loop.h"
#include "core/scene/object_extensions.h"
#include "runtime/loop/application.h"
#include "runtime/loop/screen.h"
#include "runtime/loop/time.h"
#include "runtime/ui/text.h"
#include "script/override.h"

using namespace runtime;
using QX::Framework::GameLoop;

namespace {

/// On a canvas of its own, so that it is in screen pixels and over everything, wherever the meter is.
Text& MakeLabel() {
    SceneObject& overlay = SceneObject::Create("FrameRate");
    // The meter outlives its scene and keeps a pointer to the label, so the label must outlive the
    // scene too.
    overlay.KeepAcrossScenes();
    overlay.AddComponent<Canvas>().sortingOrder = std::numeric_limits<int>::max();

    Text& label = SceneObject::Create("Label", &overlay.transform()).AddComponent<Text>();
    label.SetFontSize(20);
    label.SetAlignment(Alignment::UpperCenter);
    // Otherwise the label would catch clicks meant for what lies under it.
    label.SetRaycastTarget(false);
    constexpr Vector2 topLeft{0, 1};
    RectTransform& rect = label.rectTransform();
    rect.SetAnchorMin(topLeft);
    rect.SetAnchorMax(topLeft);
    rect.SetPivot(topLeft);
    rect.SetSizeDelta({100, 100});
    return label;
}

}  // namespace

const Description ShowFPS::description = Describe<ShowFPS, Component>("ShowFPS")
                                             .HiddenField("maxFPS", &ShowFPS::maxFPS)
                                             .HiddenField("keepTime", &ShowFPS::keepTime)
                                             .HiddenField("isShowFps", &ShowFPS::isShowFps);

ShowFPS::ShowFPS() { OVERRIDABLE_NEW(ShowFPS); }

void ShowFPS::OnCreate() {
    OVERRIDABLE(OnCreate);
    // The first meter finds the flag unset and claims it; a later one finds it set and is surplus.
    isSurplus_ = std::exchange(s_bExist, true);
    isSurplus_ ? DropDuplicate(*this) : sceneObject().KeepAcrossScenes();
}

void ShowFPS::OnStart() {
    OVERRIDABLE(OnStart);
    m_LastUpdateShowTime = Time::realTime();
}

void ShowFPS::OnFrame() {
    OVERRIDABLE(OnFrame);
    ++m_FrameUpdate;
    const double now = Time::realTime();
    if (const double elapsed = now - m_LastUpdateShowTime; elapsed >= m_UpdateShowDeltaTime) {
        // Divides by the time that really passed, not by the nominal interval: 31 frames in 0.52
        // seconds give 59.6, cut to 59.
        frame = static_cast<int>(std::exchange(m_FrameUpdate, 0) / elapsed);
        m_LastUpdateShowTime = now;
    }
    // The value shown and judged is renewed when the counter is a multiple of ten, so it can trail
    // the measured one by up to nine frames. The counter returns to 0 after 10000 and cannot
    // overflow.
    if (cii % 10 == 0) m_FPS = static_cast<float>(frame);
    cii = cii < 10'000 ? cii + 1 : 0;
    CheckFps();
}

void ShowFPS::OnLateFrame() {
    OVERRIDABLE(OnLateFrame);
    // Safe to reach in every frame, as `RemoveLabel` does nothing once the label is gone.
    if (!isShowFps || isSurplus_) return RemoveLabel();
    if (!label_) label_ = &MakeLabel();
    // In the top-left corner of what no notch hides, which may change with the window.
    const Rect safe = Screen::safeArea();
    // The anchor is the screen's top-left corner and y grows upwards. With a height of 1000 and a
    // safe area ending at 950, y is -50, which is 50 pixels below the top edge.
    label_->rectTransform().SetAnchoredPosition({safe.x, safe.max().y - static_cast<float>(Screen::height())});
    label_->SetText(fmt::format("fps:{}", static_cast<int>(m_FPS)));
}

void ShowFPS::OnDisable() {
    OVERRIDABLE(OnDisable);
    RemoveLabel();
}

void ShowFPS::OnDestroy() {
    OVERRIDABLE(OnDestroy);
    // A surplus meter must leave the flag alone, or another could claim it while the first still
    // runs.
    if (!isSurplus_) s_bExist = false;
}

void ShowFPS::RemoveLabel() {
    OVERRIDABLE(RemoveLabel);
    const Text* label = std::exchange(label_, nullptr);
    // Destroys the whole overlay that `MakeLabel` created, not just the text on it.
    if (label && label->canvas()) label->canvas()->sceneObject().Destroy();
}

void ShowFPS::SetPamer(float maxFPS, float keepTime, bool isShowFps) {
    OVERRIDABLE(SetPamer, maxFPS, keepTime, isShowFps);
    this->maxFPS = maxFPS;
    this->keepTime = keepTime;
    this->isShowFps = isShowFps;
    // Forgetting the low state makes the next low frame start the timing anew.
    isSendTipsMsg = false;
    isCheck = true;
}

void ShowFPS::SetCheckState(bool isCheck) {
    OVERRIDABLE(SetCheckState, isCheck);
    this->isCheck = isCheck;
    if (isCheck) tempTimer = 0;
}

void ShowFPS::CheckFps() {
    OVERRIDABLE(CheckFps);
    if (keepTime <= 0 || !isCheck) return;
    // Stores whether this frame is low and yields the same for the frame before.
    const bool wasLow = std::exchange(isSendTipsMsg, m_FPS < maxFPS);
    if (!isSendTipsMsg) return;
    // One frame at or above `maxFPS` starts the count over. With a `keepTime` of 3 and frames of
    // 0.5 seconds, the sum of 3.0 is not enough and the alert comes at 3.5.
    tempTimer = (wasLow ? tempTimer : 0) + Time::deltaTime();
    if (tempTimer <= keepTime) return;

    // Also when the script fails, or the alert would come again in every frame.
    const Finally disarm([this] {
        tempTimer = 0;
        isSendTipsMsg = isCheck = false;
    });
    // After the alert the check stays off until `SetPamer` or `SetCheckState(true)` is called once
    // this has returned.
    QXEntry::Fire(GameLoop::luaFpsTipsCallBack);
}

const Description ShowFps::description = Describe<ShowFps, Component>("ShowFps").Field("text", &ShowFps::text);

ShowFps::ShowFps() { OVERRIDABLE_NEW(ShowFps); }

void ShowFps::OnStart() {
    OVERRIDABLE(OnStart);
    if (!text) {
        text = GetComponent<Text>();
        // Sets the rate for the whole application, but just when no text was assigned beforehand.
        Application::targetFrameRate = 60;
    }
    StartRoutine(Refresh());
}

Routine ShowFps::Refresh() {
    OVERRIDABLE_ROUTINE(Refresh);
    while (true) {
        const float seconds = Time::unscaledDeltaTime();
        // A frame of 0.02 seconds shows 50. A length of 0 shows 0 and avoids the division.
        if (text) text->SetText(std::to_string(seconds > 0 ? std::lrint(1 / seconds) : 0));
        co_await RealSeconds(refreshInterval);
    }
}
