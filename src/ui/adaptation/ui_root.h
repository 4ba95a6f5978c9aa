#pragma once

#include "runtime/ui/canvas.h"

/// Owns the three UI cameras and their canvases, scales them to the reference resolution, and publishes the
/// resulting sizes. It adapts at creation, when the padding is set, and when the screen takes another size, as a
/// window on a desktop does.
class UIRoot final : public runtime::Component {
public:
    static const runtime::Description description;
    static constexpr int BASE_WIDTH = 1334;
    static constexpr int BASE_HIGHT = 750;

    UIRoot();

    /// In canvas units, as the last root to adapt left them.
    static runtime::Vector2 ScreenSize();
    /// Left, right, bottom, top.
    static runtime::Vector4 PaddingSize();
    /// The screen without the padding.
    static runtime::Vector2 RenderSize();
    /// The render size, but at most the reference resolution.
    static runtime::Vector2 BaseSize();
    /// The margin on each side of a centred area of the base size.
    static runtime::Vector2 ExtendSize();

    void Adaptation();
    /// Left, right, bottom, top, as fractions of the screen from 0 to 0.3.
    void SetScreenPadding(runtime::Vector4 paddingRatio);
    bool CheckInRectangle(runtime::RectTransform& rect, runtime::Vector2 screenPoint);
    /// Whether the point meets the rectangle's plane, inside the rectangle or not.
    bool CheckInRectangle(runtime::RectTransform& rect, runtime::Vector2 screenPoint, runtime::Vector2& localPos);
    /// Does nothing; scripts still call it.
    void ScreenPointToViewport();

    runtime::Ref<runtime::Canvas> canvas_normal, canvas_focus, canvas_3d;
    runtime::Ref<runtime::Camera> camera_normal, camera_focus, camera_3d;
    /// For the scripts alone.
    bool checkRaycast = false;
    float top_padding = 0, botton_padding = 0, left_padding = 0, right_padding = 0;

private:
    void OnCreate() override;
    void OnLateFrame() override;

    runtime::Ref<runtime::CanvasScaler> __focusScaler, __normalScaler, __3dScaler;
    runtime::Vector2 adaptedTo;
};
