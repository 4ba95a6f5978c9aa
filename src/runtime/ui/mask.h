#pragma once

#include "runtime/ui/graphic.h"

namespace runtime {

/// Shows the graphics below it only where the graphic on its own object draws, and lets them be hit only inside
/// its rectangle. Each level of nesting takes one bit of the stencil buffer, from the lowest.
class Mask : public Component, public RaycastFilter {
public:
    static const Description description;
    /// Masks nested deeper than this do not clip.
    static constexpr int deepestNesting = 8;

    /// The number of masks in force above an object, up to the nearest canvas that sorts by itself.
    static int DepthAt(const SceneObject& object);
    /// The state that draws only inside so many masks.
    static Stencil Inside(int depth);

    /// Whether it is enabled and has an enabled graphic.
    bool isInForce() const;
    /// The states under which its graphic marks the stencil buffer, and clears the mark again.
    Stencil Opening() const;
    Stencil Closing() const;

    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

    bool showMaskGraphic = true;

protected:
    void OnEnable() override { Graphic::SetMaterialsDirtyBelow(sceneObject()); }
    void OnDisable() override { Graphic::SetMaterialsDirtyBelow(sceneObject()); }
};

}  // namespace runtime
