/*
 * Sets up three camera and canvas pairs and turns the screen's aspect ratio and the padding ratios
 * into sizes in canvas units. Creation prepares the canvases and then runs Adaptation, which later
 * runs again from the late frame check and from SetScreenPadding. Its results go into variables at
 * file level, which the static getters return, so callers need no instance but read zero vectors
 * until a root has adapted.
 */
#include "ui/adaptation/ui_root.h"

#include <algorithm>

#include "runtime/loop/screen.h"
#include "script/override.h"
#include "ui/required.h"

using namespace runtime;

namespace {

constexpr Vector2 reference{UIRoot::BASE_WIDTH, UIRoot::BASE_HIGHT};
/// Keeps each layer's canvas out of the other cameras' view.
constexpr Vector3 layerDistance{0, 22, 0};

// Shared by all roots: each Adaptation overwrites the values, whichever instance runs it.
Vector2 screenSize, renderSize, baseSize, extendSize;
Vector4 paddingSize;

// Turns 0.5 into 0.3 and -1 into 0. Two opposite sides can thus take at most 0.6 of the screen,
// which keeps the render size above zero.
float LimitPadding(float ratio) { return std::min(Clamp01(ratio), 0.3f); }

// Returns null if the canvas has no scaler; Adaptation copes with that.
CanvasScaler* PrepareCanvas(Canvas& canvas) {
    canvas.sortingOrder = 0;
    auto* scaler = canvas.GetComponent<CanvasScaler>();
    if (scaler) scaler->scaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    return scaler;
}

}  // namespace

const Description UIRoot::description = Describe<UIRoot, Component>("UIRoot")
                                            .Field("canvas_normal", &UIRoot::canvas_normal)
                                            .Field("canvas_focus", &UIRoot::canvas_focus)
                                            .Field("camera_normal", &UIRoot::camera_normal)
                                            .Field("camera_focus", &UIRoot::camera_focus)
                                            .Field("camera_3d", &UIRoot::camera_3d)
                                            .Field("canvas_3d", &UIRoot::canvas_3d)
                                            .Field("checkRaycast", &UIRoot::checkRaycast)
                                            .Field("top_padding", &UIRoot::top_padding)
                                            .Field("botton_padding", &UIRoot::botton_padding)
                                            .Field("left_padding", &UIRoot::left_padding)
                                            .Field("right_padding", &UIRoot::right_padding);

UIRoot::UIRoot() { OVERRIDABLE_NEW(UIRoot); }

Vector2 UIRoot::ScreenSize() {
    OVERRIDABLE_STATIC(ScreenSize);
    return screenSize;
}

Vector4 UIRoot::PaddingSize() {
    OVERRIDABLE_STATIC(PaddingSize);
    return paddingSize;
}

Vector2 UIRoot::RenderSize() {
    OVERRIDABLE_STATIC(RenderSize);
    return renderSize;
}

Vector2 UIRoot::BaseSize() {
    OVERRIDABLE_STATIC(BaseSize);
    return baseSize;
}

Vector2 UIRoot::ExtendSize() {
    OVERRIDABLE_STATIC(ExtendSize);
    return extendSize;
}

void UIRoot::OnCreate() {
    OVERRIDABLE(OnCreate);
    Required(camera_3d, "UIRoot.camera_3d").depth = 10;
    Required(camera_normal, "UIRoot.camera_normal").depth = 11;
    Required(camera_focus, "UIRoot.camera_focus").depth = 12;
    // The normal camera is the fixed point: the focus camera goes 22 units above it and the 3D
    // camera 22 units below, whatever positions they had before.
    const Vector3 middle = camera_normal->transform().localPosition();
    camera_focus->transform().SetLocalPosition(middle + layerDistance);
    camera_3d->transform().SetLocalPosition(middle - layerDistance);

    __focusScaler = PrepareCanvas(Required(canvas_focus, "UIRoot.canvas_focus"));
    __normalScaler = PrepareCanvas(Required(canvas_normal, "UIRoot.canvas_normal"));
    __3dScaler = PrepareCanvas(Required(canvas_3d, "UIRoot.canvas_3d"));
    adaptedTo = Screen::size();
    Adaptation();
}

void UIRoot::OnLateFrame() {
    OVERRIDABLE(OnLateFrame);
    if (Screen::size() == adaptedTo) return;
    adaptedTo = Screen::size();
    Adaptation();
}

void UIRoot::Adaptation() {
    OVERRIDABLE(Adaptation);
    // Only the 3D scaler may be missing. Without either of the others nothing is published, and
    // the getters keep their former values.
    if (!__focusScaler || !__normalScaler) return;
    const float aspect = Screen::size().x / Screen::size().y;
    // Compares with 1334 / 750, about 1.779. A wide screen is matched by height (1) and a narrow
    // one by width (0), so the reference area fits in whole and the other dimension grows.
    const bool wide = aspect >= reference.x / reference.y;
    for (CanvasScaler* scaler : {__focusScaler, __normalScaler, __3dScaler}) {
        if (!scaler) continue;
        scaler->referenceResolution = reference;
        scaler->matchWidthOrHeight = wide ? 1 : 0;
    }

    // One dimension stays at the reference and the other follows the aspect: 1600 by 720 pixels
    // becomes about 1666.7 by 750 units, and 1024 by 768 becomes 1334 by 1000.5. The choice must
    // agree with matchWidthOrHeight above, or the published sizes would not fit the canvases.
    screenSize = wide ? Vector2{aspect * reference.y, reference.y} : Vector2{reference.x, reference.x / aspect};
    paddingSize = {screenSize.x * left_padding, screenSize.x * right_padding, screenSize.y * botton_padding,
                   screenSize.y * top_padding};
    // The padding vector holds left and right in x and y, bottom and top in z and w, so each pair
    // is summed for one dimension.
    renderSize = screenSize - Vector2{paddingSize.x + paddingSize.y, paddingSize.z + paddingSize.w};
    baseSize = {std::min(renderSize.x, reference.x), std::min(renderSize.y, reference.y)};
    // Without padding, a render size of 1666.7 by 750 has a base of 1334 by 750 and leaves about
    // 166.3 units on the left and right, none above and below. Where padding makes the render size
    // smaller than the reference, the base equals it and the margin is 0.
    extendSize = (renderSize - baseSize) * 0.5f;
}

void UIRoot::SetScreenPadding(Vector4 paddingRatio) {
    OVERRIDABLE(SetScreenPadding, paddingRatio);
    left_padding = LimitPadding(paddingRatio.x);
    right_padding = LimitPadding(paddingRatio.y);
    botton_padding = LimitPadding(paddingRatio.z);
    top_padding = LimitPadding(paddingRatio.w);
    // The ratios take effect only through this call, as the late frame check looks at the screen
    // size alone.
    Adaptation();
}

bool UIRoot::CheckInRectangle(RectTransform& rect, Vector2 screenPoint) {
    OVERRIDABLE(CheckInRectangle, rect, screenPoint);
    return rect.ContainsScreenPoint(screenPoint, camera_normal);
}

bool UIRoot::CheckInRectangle(RectTransform& rect, Vector2 screenPoint, Vector2& localPos) {
    OVERRIDABLE(CheckInRectangle, rect, screenPoint, std::ref(localPos));
    const std::optional<Vector2> local = rect.ScreenToLocalPoint(screenPoint, camera_normal);
    // On a miss the caller's variable is overwritten with a zero vector, so the return value is
    // needed to tell a miss from a hit at the origin.
    localPos = local.value_or(Vector2{});
    return local.has_value();
}

void UIRoot::ScreenPointToViewport() { OVERRIDABLE(ScreenPointToViewport); }
