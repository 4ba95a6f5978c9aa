/*
 * Keeps a popup attached to a target rectangle, corner to corner. SetAdapteUI stores the pair and
 * shows the popup once it is placed; after that OnFrame repeats the measuring, so the popup
 * follows a target that moves. Each round reads the target's world corners first, since both the
 * choice of corner and the final position work from the stored arrays.
 */
#include "ui/placement/ui_rect_adapte.h"

#include <algorithm>
#include <limits>

#include "script/override.h"
#include "ui/required.h"

using namespace runtime;

namespace Engine::UIFrame {
namespace {

using Corner = UIRectAdapte::Corner;

// Clamps, so that a stray enum value cannot index past the four corners: 7 becomes 3.
int IndexOf(Corner corner) { return std::clamp(static_cast<int>(corner), 0, 3); }
// The corners run round the rectangle, so two steps on is the diagonal one: 3 gives (3 + 2) % 4 =
// 1.
Corner Opposite(Corner corner) { return static_cast<Corner>((IndexOf(corner) + 2) % 4); }

Vector2 PivotAt(Corner corner) {
    constexpr Vector2 pivots[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    return pivots[IndexOf(corner)];
}

}  // namespace

const Description UIRectAdapte::description = Describe<UIRectAdapte, Component>("Engine.UIFrame.UIRectAdapte")
                                                  .HiddenField("mCanvasGroup", &UIRectAdapte::mCanvasGroup)
                                                  .HiddenField("mRectTransform", &UIRectAdapte::mRectTransform)
                                                  .HiddenField("mCorner", &UIRectAdapte::mCorner)
                                                  .HiddenField("mInnerRect", &UIRectAdapte::mInnerRect)
                                                  .HiddenField("mPadding", &UIRectAdapte::mPadding)
                                                  .HiddenField("mTargetRect", &UIRectAdapte::mTargetRect)
                                                  .HiddenField("mAdaptingRect", &UIRectAdapte::mAdaptingRect);

UIRectAdapte::UIRectAdapte() { OVERRIDABLE_NEW(UIRectAdapte); }

void UIRectAdapte::SetAdapteUI(RectTransform* targetRect, RectTransform* adaptingRect, Corner corner) {
    OVERRIDABLE(SetAdapteUI, targetRect, adaptingRect, corner);
    Initialized();
    mTargetRect = targetRect;
    mAdaptingRect = adaptingRect;
    mCorner = static_cast<Corner>(IndexOf(corner));
    // Hidden before the null check, so a call with a null rectangle also hides a popup that was
    // showing.
    Required(mCanvasGroup, "UIRectAdapte's CanvasGroup").alpha = 0;
    if (!mTargetRect || !mAdaptingRect) return;
    OnUpdateCorner();
    mAdaptingRect->SetPosition(mTargetCorners[IndexOf(mCorner)]);
    Adaptating();
    mCanvasGroup->alpha = 1;
}

void UIRectAdapte::SetInnerRect(RectTransform* innerRect, float padding) {
    OVERRIDABLE(SetInnerRect, innerRect, padding);
    // Null brings the parent back, because Initialized fills an empty reference in the next round.
    mInnerRect = innerRect;
    mPadding = padding;
}

Corner UIRectAdapte::GetCorner() {
    OVERRIDABLE(GetCorner);
    return mCorner;
}

Corner UIRectAdapte::GetAdapteCorner() {
    OVERRIDABLE(GetAdapteCorner);
    return Opposite(mCorner);
}

void UIRectAdapte::OnFrame() {
    OVERRIDABLE(OnFrame);
    Adaptating();
}

void UIRectAdapte::Initialized() {
    OVERRIDABLE(Initialized);
    if (!mCanvasGroup) mCanvasGroup = GetComponent<CanvasGroup>();
    // The cast gives null when the parent is no rectangle; then nothing limits the popup and the
    // requested corner stays.
    if (!mInnerRect) mInnerRect = dynamic_cast<RectTransform*>(transform().parent());
}

void UIRectAdapte::Adaptating() {
    OVERRIDABLE(Adaptating);
    Initialized();
    if (!mAdaptingRect || !mTargetRect) return;
    const Vector3 scale = mAdaptingRect->worldScale();
    // At a scale of practically zero the popup would be measured as having no area, so the round
    // is skipped.
    if (std::abs(scale.x * scale.y) < 8 * std::numeric_limits<float>::denorm_min()) return;

    mTargetCorners = mTargetRect->GetWorldCorners();
    if (mInnerRect) ChooseCorner();
    const Vector3 place = mTargetCorners[IndexOf(mCorner)];
    // Dot gives the squared distance, so offsets up to about 0.03 units are left alone.
    if (const Vector3 off = mAdaptingRect->position() - place; Dot(off, off) > 0.001f)
        mAdaptingRect->SetPosition(place);
}

void UIRectAdapte::ChooseCorner() {
    OVERRIDABLE(ChooseCorner);
    mInnerCorners = mInnerRect->GetWorldCorners();
    mAdapteCorners = mAdaptingRect->GetWorldCorners();
    // The present corner is tested first, so a popup that fits does not jump. If no corner fits,
    // the loop ends without a change and the popup stays, even if it sticks out.
    if (CheckInner(mCorner)) return;
    for (const Corner corner : {Corner::RightBotton, Corner::LeftBotton, Corner::RightTop, Corner::LeftTop}) {
        if (corner == mCorner || !CheckInner(corner)) continue;
        mCorner = corner;
        return OnUpdateCorner();
    }
}

void UIRectAdapte::OnUpdateCorner() {
    OVERRIDABLE(OnUpdateCorner);
    // The pivot goes to the corner opposite the target's, so that a position on the target's
    // corner makes the two touch. For RightBotton it is (0, 1), and the popup spreads right and
    // down.
    const Vector2 pivot = PivotAt(GetAdapteCorner());
    if (mAdaptingRect) mAdaptingRect->SetPivot(pivot);
}

bool UIRectAdapte::CheckInner(Corner corner) {
    OVERRIDABLE(CheckInner, corner);
    // Only the difference of two corners counts, so one measurement serves for every corner tried.
    const Vector2 size = (mAdapteCorners[2] - mAdapteCorners[0]).xy();
    const Vector2 hinge = mTargetCorners[IndexOf(corner)].xy();
    // With corner RightBotton, a hinge at (100, 50) and a size of (40, 20), low is (100, 30) and
    // high is (140, 50).
    const Vector2 low = hinge - Scale(size, PivotAt(Opposite(corner))), high = hinge + Scale(size, PivotAt(corner));
    // Padding is in the inner rectangle's own units, the corners in world units: 10 at a scale of
    // 0.5 makes 5.
    const Vector2 margin = Required(mInnerRect, "UIRectAdapte.mInnerRect").worldScale().xy() * mPadding;
    const Vector2 lowest = mInnerCorners[0].xy() + margin, highest = mInnerCorners[2].xy() - margin;
    return low.x >= lowest.x && low.y >= lowest.y && high.x <= highest.x && high.y <= highest.y;
}

}  // namespace Engine::UIFrame
