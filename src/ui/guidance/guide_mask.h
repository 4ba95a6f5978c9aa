#pragma once

#include "runtime/ui/graphic.h"

/// Draws a frame around a hole that lies over a control. It, and what is below it, can be hit only inside the hole.
/// It needs a child "TargetArea", a camera "UICamera" in the scene, and its pivot at its centre.
class GuideMask final : public runtime::Graphic, public runtime::RaycastFilter {
public:
    static const runtime::Description description;
    /// The last one that ran `Init`.
    static inline runtime::Ref<GuideMask> Self;

    GuideMask();

    /// Leaves it closed.
    void Init();
    /// Closes it instead when the target's place cannot be brought onto its plane.
    void Play(runtime::SceneObject& target);
    void Close();
    /// Moves the hole to where the target area now is.
    void RefreshView();

    bool IsRaycastLocationValid(runtime::Vector2 screenPoint, runtime::Camera* eventCamera) override;
    void OnPopulateMesh(runtime::Mesh& mesh) override;

private:
    void OnLateFrame() override;

    runtime::Ref<runtime::RectTransform> _target;
    runtime::Vector2 _targetMin, _targetMax;
    runtime::Ref<runtime::RectTransform> _targetArea;
};
