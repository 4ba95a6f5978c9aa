/*
 * Turns sideways pointer movement over a touch area into rotation about the y axis. A press stores
 * the pointer's x, and each drag turns the object by the distance since the last event. OnFrame
 * ends the drag on a release, wherever the pointer is by then.
 */
#include "ui/widgets/ui_avatar.h"

#include "script/override.h"

using namespace runtime;

const Description UIAvatar::description = Describe<UIAvatar, Component>("UIAvatar")
                                              .Field("touchRect", &UIAvatar::touchRect)
                                              .Field("rotateSpeed", &UIAvatar::rotateSpeed);

UIAvatar::UIAvatar() { OVERRIDABLE_NEW(UIAvatar); }

void UIAvatar::OnCreate() {
    OVERRIDABLE(OnCreate);
    transform_ = &transform();
}

void UIAvatar::OnStart() {
    OVERRIDABLE(OnStart);
    AddEvent();
}

void UIAvatar::AddEvent() {
    OVERRIDABLE(AddEvent);
    if (!touchRect) return;
    event_down = event_drag = PointerEventListener::Get(*touchRect);
    // The listener belongs to another object and may outlive this component, so its callbacks hold
    // a reference that they check.
    event_down->onDown = [self = Ref(this)](SceneObject& go) {
        if (self) self->TouchDown(go);
    };
    event_drag->onDrag = [self = Ref(this)](SceneObject& go) {
        if (self) self->TouchDrag(go);
    };
}

void UIAvatar::TouchDown(SceneObject& go) {
    OVERRIDABLE(TouchDown, go);
    isDrag = true;
    point_X = Input::mousePosition().x;
}

void UIAvatar::TouchDrag(SceneObject& go) {
    OVERRIDABLE(TouchDrag, go);
    if (!isDrag) return;
    const float x = Input::mousePosition().x;
    // At speed 1, a move from x 100 to 110 lowers the y angle by 10 degrees. The other two angles
    // are set to 0.
    transform_->SetLocalEulerAngles({0, transform_->localEulerAngles().y - (x - point_X) * rotateSpeed, 0});
    point_X = x;
}

void UIAvatar::OnFrame() {
    OVERRIDABLE(OnFrame);
    if (Input::WasButtonReleased()) isDrag = false;
}
