#pragma once

#include "runtime/ui/rect_transform.h"

/// Lowers its panel's top edge below the notch, once, on a screen that is taller than 16:9.
class NotchAdapter final : public runtime::Component {
public:
    static const runtime::Description description;

    NotchAdapter();

    /// Applies the margin, unless that has been done or is not needed.
    void UpdateAdaptation();
    void ApplySafeArea();

    /// Only y, the top margin, is used.
    runtime::Vector4 margin;

private:
    void OnCreate() override;
    void OnStart() override;

    runtime::Ref<runtime::RectTransform> rectTransform;
    bool isAdapter = false;
};

/// Each time it is enabled, and whenever the screen or its safe area changes, insets its panel on all sides by what
/// the safe area lacks of the screen. It takes those pixels as canvas units.
class UISafeArea final : public runtime::Component {
public:
    static const runtime::Description description;

    UISafeArea();

    void FitSafeArea(runtime::Transform& obj);
    void SafeAreaOffect(runtime::RectTransform& rectTrans, float x, float y);

private:
    void OnEnable() override;
    void OnLateFrame() override;

    /// Templates set it; nothing reads it.
    runtime::Ref<runtime::RectTransform> rectTransform;
    /// The screen and the safe area that the panel was last fitted to.
    std::pair<runtime::Vector2, runtime::Rect> fittedTo;
};
