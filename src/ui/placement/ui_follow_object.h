#pragma once

#include "ui/adaptation/ui_root.h"

namespace Engine::UIFrame {

enum class UIFollowAxis { All, FollowX, FollowY };

/// Keeps a UI node over something that the main camera sees. Each setter chooses what, and places the node at once.
class UIFollowObject final : public runtime::Component {
public:
    static const runtime::Description description;

    UIFollowObject();

    /// The root that converts screen points, and the rectangle in whose space the node lies. Call it first.
    void SetUI(UIRoot* root, runtime::Transform& nodeTrans);
    void SetFollowObject(runtime::SceneObject* followObject, runtime::Vector3 offset);
    /// For a node on an overlay canvas: its world position becomes the screen point.
    void SetFollowPosition(runtime::Vector3 pos);
    void SetFollowUIPosition(runtime::Vector3 pos, UIFollowAxis followAxis);

    /// Shows the node a little above the point.
    void InitBasicPosition();
    void follow();

private:
    void OnFrame() override;
    runtime::Vector2 LocalPointOver(runtime::Vector3 worldPoint) const;

    runtime::Ref<runtime::SceneObject> _followObject;
    runtime::Vector3 _pos, _offset;
    bool isUIPositon = false;
    UIFollowAxis _followAxis = UIFollowAxis::All;
    runtime::Ref<UIRoot> uiRoot;
    runtime::Ref<runtime::RectTransform> nodeTrans;
};

}  // namespace Engine::UIFrame
