/*
 * Turns a mask inside out in two separate halves: `UIHole` reverses the hit test and `UIHoleImage`
 * the stencil test, so an overlay needs both to look and act as one with a gap.
 */
#include "ui/guidance/ui_hole.h"

#include "script/override.h"

using namespace runtime;

const Description UIHole::description = Describe<UIHole, Mask>("UIHole");

UIHole::UIHole() { OVERRIDABLE_NEW(UIHole); }

bool UIHole::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) {
    OVERRIDABLE(IsRaycastLocationValid, screenPoint, eventCamera);
    // A disabled hole lets hits through everywhere.
    return !isActiveAndEnabled() || !Mask::IsRaycastLocationValid(screenPoint, eventCamera);
}

const Description UIHoleImage::description = Describe<UIHoleImage, Image>("UIHoleImage");

UIHoleImage::UIHoleImage() { OVERRIDABLE_NEW(UIHoleImage); }

std::shared_ptr<Material> UIHoleImage::GetModifiedMaterial(std::shared_ptr<Material> base) {
    OVERRIDABLE(GetModifiedMaterial, base);
    const int depth = maskDepth();
    // With no mask around it, or as a mask itself, the image keeps its material.
    if (!base || depth <= 0 || ownMask()) return base;
    Stencil outside = Mask::Inside(depth);
    outside.comparison = Stencil::Comparison::NotEqual;
    return base->WithStencil(outside);
}

const Description EmptyRaycast::description = Describe<EmptyRaycast, Graphic>("EmptyRaycast");

EmptyRaycast::EmptyRaycast() { OVERRIDABLE_NEW(EmptyRaycast); }

void EmptyRaycast::OnPopulateMesh(Mesh& mesh) {
    OVERRIDABLE(OnPopulateMesh, mesh);
    // The empty mesh draws nothing, yet the graphic remains a target for hits.
    mesh.Clear();
}
