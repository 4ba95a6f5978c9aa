#pragma once

#include <functional>

#include "runtime/animation/ease.h"
#include "runtime/base/math.h"
#include "runtime/scene/component.h"

/// Flies its object along an arch, as a coin flies to a purse. Call `Init` first, and the rest before the delay
/// is over. The flight speeds up and slows down, and so takes little more than half of its nominal time.
class CurveMove final : public runtime::Component {
public:
    using Vector3 = runtime::Vector3;

    static const runtime::Description description;

    CurveMove();

    /// Between two world points. The sign turns the arch up or down, and multiplies its height.
    /// A time of 0 or less arrives at once.
    void Init(Vector3 startPos, Vector3 endPos, float moveTime, float delayTime, int sign);
    void StartMove();
    /// Spread over the nominal time, so the arrival cuts it short.
    void AddScaleChange(Vector3 v3StartScale, Vector3 v3EndScale, runtime::Ease easeType);
    /// From 0 at the start to 1 at the end; the origin for less than 0.
    Vector3 GetPoint(float index) const;
    void AutoDestroy(bool autoDestroy, float destroyDelayTime);
    /// Each is called once; the second in the frame after the arrival.
    void OnSatrtMove(std::function<void()> callback);
    void OnComplete(std::function<void()> callback);
    /// Also kills the object's tweens.
    void Clear();

private:
    void OnFrame() override;
    void OnDestroy() override;

    void Fly(float seconds);
    /// The step after the arrival, made once for each flight.
    void Land();
    /// The flight's state, without its tweens.
    void Reset();

    /// The control points of a Bézier curve.
    std::array<Vector3, 5> v3OriPoint;
    float m_fCurPoint = 0;
    bool m_bStartMove = false;
    float m_fCurMoveTime = 0;
    std::function<void()> AcStartMoveCallBack;
    std::function<void()> AcCompleteCallBack;
    bool m_bAutoDestroy = false;
    float m_fDestroyDelayTime = 0;
    float m_fSpeedRate = 1;
    /// Of the inner control points: their shares of the horizontal way, a factor on their heights, and those.
    float m_fMx1 = 0.05f, m_fMx2 = 0.2f, m_fMx3 = 0.65f;
    float m_fSize = 0.25f;
    float m_fMd1 = 45, m_fMd2 = 85, m_fMd3 = 35;
    float m_fMoveTime = 0;
    bool m_bHasScaleChange = false;
    Vector3 m_v3StartScale, m_v3EndScale;
    runtime::Ease m_easeType = runtime::Ease::Linear;
    bool m_bIsEnd = false;
};
