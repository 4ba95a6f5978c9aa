#pragma once

#include "runtime/ui/canvas.h"

namespace Engine::UIFrame {

/// Hangs a popup on a corner of a target, and changes the corner when the popup would leave an inner rectangle.
/// It needs a canvas group on its object.
class UIRectAdapte final : public runtime::Component {
public:
    static const runtime::Description description;
    /// In the order of a rectangle's world corners.
    enum class Corner { LeftBotton, LeftTop, RightTop, RightBotton };

    UIRectAdapte();

    /// The popup stays invisible when either rectangle is null.
    void SetAdapteUI(runtime::RectTransform* targetRect, runtime::RectTransform* adaptingRect, Corner corner);
    /// By default the inner rectangle is the parent.
    void SetInnerRect(runtime::RectTransform* innerRect, float padding);
    /// The target's corner, and the popup's own that sits on it.
    Corner GetCorner();
    Corner GetAdapteCorner();
    void OnFrame() override;

    void Initialized();
    void Adaptating();
    void OnUpdateCorner();
    /// Whether the popup would fit at that corner, as last measured.
    bool CheckInner(Corner corner);

private:
    void ChooseCorner();

    runtime::Ref<runtime::CanvasGroup> mCanvasGroup;
    /// Templates set it; nothing reads it.
    runtime::Ref<runtime::RectTransform> mRectTransform;
    std::array<runtime::Vector3, 4> mAdapteCorners, mTargetCorners, mInnerCorners;
    Corner mCorner = Corner::RightBotton;
    runtime::Ref<runtime::RectTransform> mInnerRect;
    float mPadding = 0;
    runtime::Ref<runtime::RectTransform> mTargetRect, mAdaptingRect;
};

}  // namespace Engine::UIFrame
