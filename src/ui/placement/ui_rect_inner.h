#pragma once

#include "runtime/ui/canvas.h"

namespace Engine::UIFrame {

/// Wraps its children, hangs on a corner of a target, and flips to stay in an inner rectangle, whose pivot must be
/// its centre. It needs a canvas group on its object, and only rectangles as children.
class UIRectInner final : public runtime::Component {
public:
    static const runtime::Description description;

    UIRectInner();

    /// Null hides it.
    void SetTarget(runtime::RectTransform* target);
    void SetInnerRect(runtime::RectTransform* innerRect, float padding);
    /// The world corner that holds its pivot; 0 when none does.
    int GetCornerIndex();
    void OnFrame() override;

    void Initialized();
    void Adaptating();
    void AdjustmentSize();
    void AdaptationInner();
    /// Moves to the target's corner that faces this pivot.
    void UpdatePosition(runtime::Vector2 pivot);
    /// Tries the pivot, and keeps it if everything then fits.
    bool CheckInner(runtime::Vector2 pivot);

private:
    runtime::RectTransform& OwnRect() const;

    runtime::Ref<runtime::RectTransform> mRectTrans, innerRect;
    runtime::Ref<runtime::CanvasGroup> mCanvasGroup;
    float padding = 10;
    std::array<runtime::Vector3, 4> fourCorners;
    runtime::Ref<runtime::RectTransform> mTargetUI;
};

}  // namespace Engine::UIFrame
