/*
 * Keeps its object over a place that comes from one of three sources: a point followed on chosen
 * axes, a scene object, or a fixed world point. Each setter stores its source and calls `follow`
 * at once, and `OnFrame` repeats that. The first two sources go through `LocalPointOver` and so
 * need `SetUI` beforehand, or both references set by the template. The fixed point needs neither.
 */
#include "ui/placement/ui_follow_object.h"

#include "script/override.h"
#include "ui/placement/position_convert.h"
#include "ui/required.h"

using namespace runtime;

namespace Engine::UIFrame {

const Description UIFollowObject::description = Describe<UIFollowObject, Component>("Engine.UIFrame.UIFollowObject")
                                                    .HiddenField("_followObject", &UIFollowObject::_followObject)
                                                    .HiddenField("_pos", &UIFollowObject::_pos)
                                                    .HiddenField("_offset", &UIFollowObject::_offset)
                                                    .HiddenField("isUIPositon", &UIFollowObject::isUIPositon)
                                                    .HiddenField("_followAxis", &UIFollowObject::_followAxis)
                                                    .HiddenField("uiRoot", &UIFollowObject::uiRoot)
                                                    .HiddenField("nodeTrans", &UIFollowObject::nodeTrans);

UIFollowObject::UIFollowObject() { OVERRIDABLE_NEW(UIFollowObject); }

void UIFollowObject::SetUI(UIRoot* root, Transform& nodeTrans) {
    OVERRIDABLE(SetUI, root, nodeTrans);
    uiRoot = root;
    // Becomes null if the node has no `RectTransform`; the error then comes from `LocalPointOver`,
    // not from here.
    this->nodeTrans = nodeTrans.GetComponent<RectTransform>();
}

void UIFollowObject::SetFollowObject(SceneObject* followObject, Vector3 offset) {
    OVERRIDABLE(SetFollowObject, followObject, offset);
    _followObject = followObject;
    _offset = offset;
    // `follow` looks at this flag first, so a flag left from an earlier call would hide the
    // object.
    isUIPositon = false;
    follow();
}

void UIFollowObject::SetFollowPosition(Vector3 pos) {
    OVERRIDABLE(SetFollowPosition, pos);
    // Clearing the object is what makes `follow` use the fixed point.
    _followObject = nullptr;
    _pos = pos;
    isUIPositon = false;
    follow();
}

void UIFollowObject::SetFollowUIPosition(Vector3 pos, UIFollowAxis followAxis) {
    OVERRIDABLE(SetFollowUIPosition, pos, followAxis);
    _pos = pos;
    _followAxis = followAxis;
    isUIPositon = true;
    // Sets both coordinates once, since following a single axis keeps the other as it finds it.
    // For a local point (30, 50) this gives (30, 60); then `FollowX` leaves y at 60, while
    // `FollowY` and `All` bring it to 50.
    InitBasicPosition();
    follow();
}

void UIFollowObject::InitBasicPosition() {
    OVERRIDABLE(InitBasicPosition);
    transform().SetLocalPosition(WithZ(LocalPointOver(_pos) + Vector2{0, 10}));
    // Shown only after it is placed, so it does not appear at its old place.
    sceneObject().SetActive(true);
}

void UIFollowObject::follow() {
    OVERRIDABLE(follow);
    Transform& node = transform();
    if (isUIPositon) {
        const Vector2 point = LocalPointOver(_pos);
        if (_followAxis == UIFollowAxis::All) node.SetLocalPosition(WithZ(point));
        if (_followAxis == UIFollowAxis::FollowX) node.SetLocalPosition({point.x, node.localPosition().y, 0});
        if (_followAxis == UIFollowAxis::FollowY) node.SetLocalPosition({node.localPosition().x, point.y, 0});
    } else if (_followObject) {
        // The offset is added after the conversion, so it is in local units and does not shrink
        // with the camera's distance. Its z becomes the local z.
        node.SetLocalPosition(WithZ(LocalPointOver(_followObject->transform().position())) + _offset);
    } else {
        // Sets the screen point, depth included, as the world position, without the root or the
        // node.
        node.SetPosition(MainCamera().WorldToScreenPoint(_pos));
    }
}

void UIFollowObject::OnFrame() {
    OVERRIDABLE(OnFrame);
    follow();
}

// Goes from the world through the main camera to the screen, and from there into the space of
// `nodeTrans`. A missing root or node raises an error that names the field. What
// `CheckInRectangle` returns is not looked at, so the point is used whatever the outcome.
Vector2 UIFollowObject::LocalPointOver(Vector3 worldPoint) const {
    OVERRIDABLE(LocalPointOver, worldPoint);
    UIRoot& root = Required(uiRoot, "UIFollowObject.uiRoot");
    RectTransform& space = Required(nodeTrans, "UIFollowObject.nodeTrans");
    Vector2 local;
    root.CheckInRectangle(space, MainCamera().WorldToScreenPoint(worldPoint).xy(), local);
    return local;
}

}  // namespace Engine::UIFrame
