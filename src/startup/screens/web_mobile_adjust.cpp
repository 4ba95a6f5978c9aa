#include "startup/screens/web_mobile_adjust.h"

#include "runtime/loop/screen.h"
#include "runtime/ui/canvas.h"
#include "script/override.h"

using namespace runtime;

const Description WebMobileAdjust::description = Describe<WebMobileAdjust, Component>("WebMobileAdjust");

WebMobileAdjust::WebMobileAdjust() { OVERRIDABLE_NEW(WebMobileAdjust); }

void WebMobileAdjust::OnStart() {
    OVERRIDABLE(OnStart);
    constexpr Vector2 design{720, 1280}, centre{0.5f, 0.5f};
    const Vector2 screen = Screen::size();
    const bool isWide = screen.x / screen.y > design.x / design.y;
    Ref(GetComponent<CanvasScaler>())->matchWidthOrHeight = isWide ? 1 : 0;

    const float height = isWide ? design.y : std::trunc(design.x / screen.x * screen.y);
    for (const char* name : mLayerList) {
        const Transform* child = transform().Find(name);
        if (!child) continue;
        RectTransform& layer = RectTransform::Of(child->sceneObject());
        layer.SetAnchorMin(centre);
        layer.SetAnchorMax(centre);
        layer.SetSizeDelta({design.x, height});
    }
}
