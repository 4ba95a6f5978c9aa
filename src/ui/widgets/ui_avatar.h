#pragma once

#include "ui/relays/pointer_relays.h"

/// Lets the user spin its object about the vertical axis, by dragging sideways over a touch area.
class UIAvatar final : public runtime::Component {
public:
    static const runtime::Description description;

    UIAvatar();

    /// Takes over the down and drag callbacks of the touch area's listener. It runs before the first frame.
    void AddEvent();
    void TouchDown(runtime::SceneObject& go);
    void TouchDrag(runtime::SceneObject& go);

    runtime::Ref<runtime::SceneObject> touchRect;
    /// Degrees to a pixel.
    float rotateSpeed = 1;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    runtime::Ref<PointerEventListener> event_down, event_drag;
    float point_X = 0;
    runtime::Ref<runtime::Transform> transform_;
    bool isDrag = false;
};
