/*
 * Fits a rectangle round its children, hangs it on a target's corner and flips it when it leaves
 * the allowed area. Each round sizes first and places second, because the overflow test needs the
 * new bounds. The pivot is the only record of the side on which the popup hangs: it is read back
 * in each round, so code that sets it from outside also moves the popup.
 */
#include "ui/placement/ui_rect_inner.h"

#include <algorithm>
#include <limits>

#include "runtime/base/console.h"
#include "script/override.h"
#include "ui/required.h"

using namespace runtime;

namespace Engine::UIFrame {
namespace {

/// The world corner at which a pivot lies, if it lies at one.
std::optional<int> CornerAt(Vector2 pivot) {
    // Both axes must lie at an end, within 0.01. A pivot of (0.5, 0) is on an edge but at no
    // corner, so it gives nothing.
    const bool left = pivot.x < 0.01f, bottom = pivot.y < 0.01f;
    const bool right = pivot.x > 0.99f, top = pivot.y > 0.99f;
    if (!(left || right) || !(bottom || top)) return std::nullopt;
    return left ? (bottom ? 0 : 1) : (top ? 2 : 3);
}

/// The sides on which some bounds leave a padded area around the origin.
struct Overflow {
    // The origin is the area's centre, so an area of (200, 100) with padding 10 allows x from -90
    // to 90 and y from -40 to 40. Bounds exactly on a limit are still inside.
    Overflow(Rect bounds, Vector2 area, float padding)
        : left(bounds.x < padding - area.x / 2),
          right(bounds.max().x > area.x / 2 - padding),
          bottom(bounds.y < padding - area.y / 2),
          top(bounds.max().y > area.y / 2 - padding) {}
    bool any() const { return left || right || bottom || top; }

    bool left, right, bottom, top;
};

}  // namespace

const Description UIRectInner::description = Describe<UIRectInner, Component>("Engine.UIFrame.UIRectInner")
                                                 .HiddenField("innerRect", &UIRectInner::innerRect)
                                                 .HiddenField("mCanvasGroup", &UIRectInner::mCanvasGroup)
                                                 .HiddenField("padding", &UIRectInner::padding)
                                                 .HiddenField("mTargetUI", &UIRectInner::mTargetUI);

UIRectInner::UIRectInner() { OVERRIDABLE_NEW(UIRectInner); }

void UIRectInner::SetTarget(RectTransform* target) {
    OVERRIDABLE(SetTarget, target);
    Initialized();
    Required(mCanvasGroup, "UIRectInner's CanvasGroup").alpha = 0;
    mTargetUI = target;
    // Without a target the alpha stays 0, although OnFrame goes on sizing and testing.
    if (!mTargetUI) return;
    Adaptating();
    mCanvasGroup->alpha = 1;
    // A new size moves the children's anchors, so it takes a second round to settle.
    Adaptating();
}

void UIRectInner::SetInnerRect(RectTransform* innerRect, float padding) {
    OVERRIDABLE(SetInnerRect, innerRect, padding);
    Initialized();
    // Null lifts the limit: the popup then follows its target without flipping.
    this->innerRect = innerRect;
    this->padding = padding;
    Adaptating();
}

int UIRectInner::GetCornerIndex() {
    OVERRIDABLE(GetCornerIndex);
    Initialized();
    return CornerAt(OwnRect().pivot()).value_or(0);
}

void UIRectInner::OnFrame() {
    OVERRIDABLE(OnFrame);
    Adaptating();
}

RectTransform& UIRectInner::OwnRect() const {
    OVERRIDABLE(OwnRect);
    return Required(GetComponent<RectTransform>(), "UIRectInner's RectTransform");
}

void UIRectInner::Initialized() {
    OVERRIDABLE(Initialized);
    // Runs once, as a later reset of the pivot would undo a flip. Anchors that meet in one point
    // make the size delta the whole size, which AdjustmentSize counts on. The pivot (1, 1) starts
    // the popup at the target's lower left corner.
    if (!mRectTrans) {
        mRectTrans = &OwnRect();
        mRectTrans->SetAnchorMin({0.5f, 0.5f});
        mRectTrans->SetAnchorMax({0.5f, 0.5f});
        mRectTrans->SetPivot({1, 1});
    }
    if (!mCanvasGroup) mCanvasGroup = GetComponent<CanvasGroup>();
}

void UIRectInner::Adaptating() {
    OVERRIDABLE(Adaptating);
    Initialized();
    AdjustmentSize();
    AdaptationInner();
}

void UIRectInner::AdjustmentSize() {
    OVERRIDABLE(AdjustmentSize);
    RectTransform& own = OwnRect();
    if (const Vector3 scale = own.worldScale(); scale.x <= 0 || scale.y <= 0 || own.childCount() == 0) return;

    // The limits start inside out, so the first child replaces both.
    constexpr float far = std::numeric_limits<float>::max();
    Vector2 low{far, far}, high{-far, -far};
    std::vector<RectTransform*> children;
    for (const Transform* child : own.children()) {
        children.push_back(
            &Required(child->GetComponent<RectTransform>(), "the RectTransform of a child of UIRectInner"));
        const Rect bounds = children.back()->BoundsIn(own);
        low = {std::min(low.x, bounds.x), std::min(low.y, bounds.y)};
        high = {std::max(high.x, bounds.max().x), std::max(high.y, bounds.max().y)};
    }
    // Children that together have no width or no height give no usable size, so a fixed one stands
    // in.
    if (!(high.x > low.x && high.y > low.y)) return own.SetSizeDelta({100, 100});

    // The point of the children's bounds where the pivot belongs. For low (-30, -10), high (70,
    // 30) and pivot (1, 1) it is (70, 30), and the size becomes (100, 40). The children move back
    // by it and the frame moves forward by it, so the frame closes round them.
    const Vector2 offset = low + Scale(high - low, {Clamp01(own.pivot().x), Clamp01(own.pivot().y)});
    own.SetSizeDelta(high - low);
    for (RectTransform* child : children) child->SetAnchoredPosition(child->anchoredPosition() - offset);
    own.SetAnchoredPosition(own.anchoredPosition() + offset);
}

void UIRectInner::AdaptationInner() {
    OVERRIDABLE(AdaptationInner);
    Vector2 pivot = OwnRect().pivot();
    // Rounding makes a pivot between the corners usable: (0.8, 0.3) counts as (1, 0).
    if (mTargetUI) UpdatePosition({std::nearbyint(pivot.x), std::nearbyint(pivot.y)});
    if (!innerRect) return;

    const Overflow out(OwnRect().BoundsIn(*innerRect), innerRect->size(), padding);
    if (out.left || out.right) {
        // Out on the left, the pivot goes to the left edge, so that the body spreads right. Left
        // wins when both sides are out.
        pivot.x = out.left ? 0 : 1;
        if (CheckInner(pivot)) return;
    }
    // The pivot keeps the sideways flip that has just failed, so this try flips both axes. With
    // only a vertical overflow it flips one.
    if (out.bottom || out.top) CheckInner({pivot.x, out.bottom ? 0.0f : 1.0f});
}

void UIRectInner::UpdatePosition(Vector2 pivot) {
    OVERRIDABLE(UpdatePosition, pivot);
    if (!mTargetUI) return;
    fourCorners = mTargetUI->GetWorldCorners();
    // The diagonal corner faces the pivot: (1, 1) is corner 2 and goes to the target's corner 0. A
    // pivot at no corner is treated as 2.
    const Vector3 place = fourCorners[(CornerAt(pivot).value_or(2) + 2) % 4];
    if (const Vector3 off = transform().position() - place; Dot(off, off) > 0.1f) transform().SetPosition(place);
}

bool UIRectInner::CheckInner(Vector2 pivot) {
    OVERRIDABLE(CheckInner, pivot);
    if (!innerRect) return true;
    RectTransform& own = OwnRect();
    // The try happens on the live rectangle, so the old state is saved before anything moves.
    const Vector3 oldPosition = own.position();
    const Vector2 oldPivot = own.pivot();
    if (mTargetUI) UpdatePosition(pivot);
    own.SetPivot(pivot);

    const Vector2 area = innerRect->size();
    const Rect bounds = own.BoundsIn(*innerRect);
    // Content that with one padding exceeds the area fits at no pivot, so this is logged; other
    // failed tries are silent.
    if (area.x < bounds.width + padding || area.y < bounds.height + padding) {
        Console::LogError("UIRectInner的内容超出了限定的Rect大小！");
    } else if (!Overflow(bounds, area, padding).any()) {
        return true;
    }
    // The position goes back last, so it ends exact whatever the change of pivot did to it.
    own.SetPivot(oldPivot);
    own.SetPosition(oldPosition);
    return false;
}

}  // namespace Engine::UIFrame
