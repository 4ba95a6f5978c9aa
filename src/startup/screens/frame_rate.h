#pragma once

#include "runtime/scene/scene_object.h"

namespace runtime {
class Text;
}

/// Measures the frame rate, draws it in the top-left corner, and calls `GameLoop::luaFpsTipsCallBack` when it has
/// stayed low: once each time the test is armed. There is one meter, kept across scenes; a second destroys its object.
class ShowFPS final : public runtime::Component {
public:
    static const runtime::Description description;

    ShowFPS();

    /// Sets the rate below which it counts as low, and for how many seconds it must be so. Also arms the test.
    void SetPamer(float maxFPS, float keepTime, bool isShowFps);
    void SetCheckState(bool isCheck);
    /// One step of the test. The meter takes one each frame.
    void CheckFps();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemoveLabel();

    static constexpr double m_UpdateShowDeltaTime = 0.01;
    static inline bool s_bExist = false;

    double m_LastUpdateShowTime = 0;
    int m_FrameUpdate = 0;
    /// The last measurement, and the copy of it that is shown and tested. `cii` counts the frames between copies.
    int frame = 0;
    float m_FPS = 0;
    int cii = 0;

    float maxFPS = 15;
    float keepTime = 5;
    bool isShowFps = true;
    bool isCheck = false;
    /// Whether a low period is under way, and its length so far.
    bool isSendTipsMsg = false;
    float tempTimer = 0;

    bool isSurplus_ = false;
    runtime::Ref<runtime::Text> label_;
};

/// Writes the frame rate into a text once a second.
class ShowFps final : public runtime::Component {
public:
    static const runtime::Description description;
    static constexpr float refreshInterval = 1;

    ShowFps();

    /// When it is not set, the one on its own object is taken, and the target frame rate becomes 60.
    runtime::Ref<runtime::Text> text;

private:
    void OnStart() override;
    runtime::Routine Refresh();
};
