/*
 * Moves the object along a curve of five control points. `Init` sets the points and schedules
 * `StartMove`, after which `OnFrame` calls `Fly` until the curve's end is reached. The frame after
 * that goes to `Land`, which ends the tweens, reports the arrival and clears the flight.
 * `m_bStartMove` and `m_bIsEnd` carry this order from frame to frame.
 */
#include "ui/motion/curve_move.h"

#include "runtime/animation/tween.h"
#include "runtime/loop/time.h"
#include "script/override.h"
#include "ui/relays/relay.h"

using namespace runtime;

// `StartMove` is registered as a message because `Init` invokes it by that name.
const Description CurveMove::description = Describe<CurveMove, Component>("CurveMove")
                                               .HiddenField("m_fMx1", &CurveMove::m_fMx1)
                                               .HiddenField("m_fMx2", &CurveMove::m_fMx2)
                                               .HiddenField("m_fMx3", &CurveMove::m_fMx3)
                                               .HiddenField("m_fSize", &CurveMove::m_fSize)
                                               .HiddenField("m_fMd1", &CurveMove::m_fMd1)
                                               .HiddenField("m_fMd2", &CurveMove::m_fMd2)
                                               .HiddenField("m_fMd3", &CurveMove::m_fMd3)
                                               .Message("StartMove", &CurveMove::StartMove);

CurveMove::CurveMove() { OVERRIDABLE_NEW(CurveMove); }

void CurveMove::Init(Vector3 startPos, Vector3 endPos, float moveTime, float delayTime, int sign) {
    OVERRIDABLE(Init, startPos, endPos, moveTime, delayTime, sign);
    // Otherwise the end step of the last flight would wipe this one during its delay.
    if (std::exchange(m_bIsEnd, false)) m_bStartMove = false;
    m_fMoveTime = moveTime;
    // A scale change belongs to one flight, so `AddScaleChange` has an effect only after `Init`.
    m_bHasScaleChange = false;

    const auto [lower, higher] = std::minmax(startPos.y, endPos.y);
    // An upward arch is built on the higher end and a downward one on the lower, so the inner
    // points lie beyond both ends. Sign 0 gives no rise, and they stay at the start's height.
    const float base = sign > 0 ? higher : sign < 0 ? lower : startPos.y;
    const float across = endPos.x - startPos.x;
    const auto inner = [&](float share, float height) {
        // From (0, 0) to (200, 100) with sign 1 and the default factors, the first inner point has
        // x = 200 * 0.05 = 10 and a rise of 0.25 * (20 + 45) = 16.25, so y = 116.25. Sign 2 would
        // double the rise.
        const float rise = m_fSize * static_cast<float>(sign) * (std::abs(across) * 0.1f + height);
        return Vector3{startPos.x + across * share, base + rise, endPos.z};
    };
    v3OriPoint = {startPos, inner(m_fMx1, m_fMd1), inner(m_fMx2, m_fMd2), inner(m_fMx3, m_fMd3), endPos};
    Invoke("StartMove", delayTime);
}

void CurveMove::StartMove() {
    OVERRIDABLE(StartMove);
    m_fCurMoveTime = m_fCurPoint = m_fSpeedRate = 0;
    m_bStartMove = true;
    m_bIsEnd = false;
    if (m_bHasScaleChange) {
        transform().SetLocalScale(m_v3StartScale);
        Tween::Play(Motion::Scale(transform(), m_v3EndScale, m_fMoveTime).WithEase(m_easeType));
    }
    // The member is emptied before the call, so the callback runs once and may itself set another.
    Relay(std::exchange(AcStartMoveCallBack, nullptr));
}

void CurveMove::AddScaleChange(Vector3 v3StartScale, Vector3 v3EndScale, Ease easeType) {
    OVERRIDABLE(AddScaleChange, v3StartScale, v3EndScale, easeType);
    m_bHasScaleChange = true;
    m_v3StartScale = v3StartScale;
    m_v3EndScale = v3EndScale;
    m_easeType = easeType;
}

Vector3 CurveMove::GetPoint(float index) const {
    OVERRIDABLE(GetPoint, index);
    // Written this way round so that NaN is caught as well.
    if (!(index >= 0)) return {};
    std::array points = v3OriPoint;
    // De Casteljau's scheme: each round blends neighbours, taking five points to four and so on
    // down to one. It can work in place, since a blend needs only its own entry and the next, not
    // yet changed one.
    for (size_t count = points.size() - 1; count > 0; --count) {
        for (size_t i = 0; i < count; ++i) points[i] = Lerp(points[i], points[i + 1], index);
    }
    return points.front();
}

void CurveMove::AutoDestroy(bool autoDestroy, float destroyDelayTime) {
    OVERRIDABLE(AutoDestroy, autoDestroy, destroyDelayTime);
    m_bAutoDestroy = autoDestroy;
    m_fDestroyDelayTime = destroyDelayTime;
}

void CurveMove::OnSatrtMove(std::function<void()> callback) {
    OVERRIDABLE(OnSatrtMove, callback);
    AcStartMoveCallBack = std::move(callback);
}

void CurveMove::OnComplete(std::function<void()> callback) {
    OVERRIDABLE(OnComplete, callback);
    AcCompleteCallBack = std::move(callback);
}

void CurveMove::Clear() {
    OVERRIDABLE(Clear);
    Tween::KillAllOf(transform());
    Reset();
}

void CurveMove::Reset() {
    OVERRIDABLE(Reset);
    v3OriPoint = {};
    AcCompleteCallBack = nullptr;
    m_fCurMoveTime = m_fCurPoint = m_fSpeedRate = 0;
}

void CurveMove::OnFrame() {
    OVERRIDABLE(OnFrame);
    // Tested first, so the object is seen at its end point for a frame before anything is reported
    // or destroyed.
    if (m_bIsEnd) return Land();
    if (m_bStartMove) Fly(Time::deltaTime());
}

void CurveMove::OnDestroy() {
    OVERRIDABLE(OnDestroy);
    Tween::KillAllOf(transform());
    AcCompleteCallBack = nullptr;
}

void CurveMove::Fly(float seconds) {
    OVERRIDABLE(Fly, seconds);
    if (m_fMoveTime > 0) {
        const float share = seconds / m_fMoveTime;
        // The rate grows until half way and then falls. With a time of 1 and frames of 0.1 it is
        // 1, 2, 3, which brings the point to 0.1, 0.3 and 0.6; the next rate is 3 - 0.9 = 2.1. The
        // floor of 0.2 keeps a slowed flight moving, or it might never arrive.
        m_fSpeedRate = m_fCurPoint < 0.5f ? m_fSpeedRate + share * 10 : std::max(m_fSpeedRate - share * 9, 0.2f);
        m_fCurMoveTime += seconds * m_fSpeedRate;
    }
    m_fCurPoint = m_fMoveTime > 0 ? Clamp01(m_fCurMoveTime / m_fMoveTime) : 1;
    // The exact comparison works because the clamp yields exactly 1 at and beyond the end.
    m_bIsEnd = m_fCurPoint == 1;
    transform().SetPosition(GetPoint(m_fCurPoint));
}

void CurveMove::Land() {
    OVERRIDABLE(Land);
    m_bStartMove = false;
    // Before the callback, and only once: what it or anyone later starts on the object runs to its end.
    Tween::KillAllOf(transform());
    Relay(std::exchange(AcCompleteCallBack, nullptr));
    // The callback may have destroyed the object, or sent it on its next flight.
    if (IsDestroyed() || !std::exchange(m_bIsEnd, false)) return;
    // Hidden at once, even when the destruction itself waits for the delay; a negative delay
    // counts as 0.
    if (m_bAutoDestroy) {
        sceneObject().SetActive(false);
        sceneObject().Destroy(m_fDestroyDelayTime > 0 ? m_fDestroyDelayTime : 0);
    }
    Reset();
}
