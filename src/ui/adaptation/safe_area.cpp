/*
 * Two components keep panels clear of screen cutouts by moving the offsets of a RectTransform on
 * their own object. The first works in two stages: creation measures the top inset and stores it
 * as a margin, and start applies it once, guarded by a flag. The second stores no margin; it
 * compares the screen and safe area with the pair it last fitted, and works out the insets again
 * when they differ.
 */
#include "ui/adaptation/safe_area.h"

#include <fmt/core.h>

#include "runtime/base/console.h"
#include "runtime/loop/screen.h"
#include "script/override.h"
#include "ui/required.h"

using namespace runtime;

const Description NotchAdapter::description =
    Describe<NotchAdapter, Component>("NotchAdapter").HiddenField("margin", &NotchAdapter::margin);

NotchAdapter::NotchAdapter() { OVERRIDABLE_NEW(NotchAdapter); }

void NotchAdapter::OnCreate() {
    OVERRIDABLE(OnCreate);
    const Rect safe = Screen::safeArea();
    const Vector2 screen = Screen::size();
    rectTransform = GetComponent<RectTransform>();
    const std::pair<const char*, float> facts[] = {{"rect y", safe.y},          {"rect yMax", safe.max().y},
                                                   {"rect yMin", safe.y},       {"rect x", safe.x},
                                                   {"rect xMax", safe.max().x}, {"rect xMin", safe.x},
                                                   {"screen height", screen.y}, {"screen width", screen.x}};
    for (const auto& [label, number] : facts) Console::Log(fmt::format("适配 {}{}", label, number));

    // Setting the flag here makes UpdateAdaptation return without touching the panel. A screen
    // 1280 high and 720 wide gives 1.78 and stops here; one 1600 high gives 2.22 and goes on.
    if (screen.y / screen.x <= 16.0f / 9) {
        isAdapter = true;
        return;
    }
    // Scales the pixels above the safe area to a height of 1280 units: if the screen is 1600 high
    // and the safe area ends at 1500, the result is 1280 / 1600 * 100 = 80.
    const float offsetY = 1280 / screen.y * (screen.y - safe.max().y);
    Console::Log(fmt::format("获取窗口信息 offsetY：{:.7g}", offsetY));
    margin = {0, offsetY, 0, 0};
}

void NotchAdapter::OnStart() {
    OVERRIDABLE(OnStart);
    UpdateAdaptation();
}

void NotchAdapter::UpdateAdaptation() {
    OVERRIDABLE(UpdateAdaptation);
    if (isAdapter) return;
    ApplySafeArea();
    isAdapter = true;
}

void NotchAdapter::ApplySafeArea() {
    OVERRIDABLE(ApplySafeArea);
    if (rectTransform) rectTransform->SetOffsetMax({0, -margin.y});
}

const Description UISafeArea::description =
    Describe<UISafeArea, Component>("UISafeArea").HiddenField("rectTransform", &UISafeArea::rectTransform);

UISafeArea::UISafeArea() { OVERRIDABLE_NEW(UISafeArea); }

void UISafeArea::OnEnable() {
    OVERRIDABLE(OnEnable);
    // Stored along with the fit, so that the next late frame finds no difference and does not
    // repeat it.
    fittedTo = {Screen::size(), Screen::safeArea()};
    FitSafeArea(transform());
}

void UISafeArea::OnLateFrame() {
    OVERRIDABLE(OnLateFrame);
    // A window that takes another size moves its edges, and the safe area with them.
    if (std::pair{Screen::size(), Screen::safeArea()} == fittedTo) return;
    fittedTo = {Screen::size(), Screen::safeArea()};
    FitSafeArea(transform());
}

void UISafeArea::FitSafeArea(Transform& obj) {
    OVERRIDABLE(FitSafeArea, obj);
    const Vector2 hidden = Screen::size() - Screen::safeArea().size();
    SafeAreaOffect(Required(obj.GetComponent<RectTransform>(), "UISafeArea's RectTransform"), hidden.x, hidden.y);
}

void UISafeArea::SafeAreaOffect(RectTransform& rectTrans, float x, float y) {
    OVERRIDABLE(SafeAreaOffect, rectTrans, x, y);
    // The upper right corner moves inward with negative offsets, the lower left one with positive
    // offsets.
    rectTrans.SetOffsetMax({-x, -y});
    rectTrans.SetOffsetMin({x, y});
}
