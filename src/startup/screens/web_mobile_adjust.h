#pragma once

#include "runtime/scene/scene_object.h"

/// On a canvas root: gives its six layers the portrait design of 720 by 1280, or on a taller screen all its height.
class WebMobileAdjust final : public runtime::Component {
public:
    static const runtime::Description description;

    WebMobileAdjust();

private:
    static constexpr const char* mLayerList[] = {"SceneLayer", "BackgroudLayer", "NormalLayer",
                                                 "InfoLayer",  "TipLayer",       "TopLayer"};

    void OnStart() override;
};
