/*
 * Gives nested masks a stencil bit each, up to `deepestNesting`. `DepthAt` counts the masks above
 * an object, and the stencils follow from that depth: `Opening` adds a mask's bit, `Inside` tests
 * for the bits so far, and `Closing` clears the added one.
 */
#include "runtime/ui/mask.h"

#include <algorithm>

#include "runtime/base/class_info.h"

namespace runtime {
namespace {

int BitsOf(int depth) { return (1 << std::min(depth, Mask::deepestNesting)) - 1; }

}  // namespace

const Description Mask::description =
    Describe<Mask, Component>("Runtime.Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);

int Mask::DepthAt(const SceneObject& object) {
    const auto* canvas = object.GetComponent<Canvas>();
    if (!object.parent() || (canvas && canvas->sortsByItself())) return 0;
    const auto* mask = object.parent()->GetComponent<Mask>();
    return DepthAt(*object.parent()) + (mask && mask->isInForce());
}

Stencil Mask::Inside(int depth) {
    return {.reference = BitsOf(depth), .comparison = Stencil::Comparison::Equal, .readMask = BitsOf(depth)};
}

bool Mask::isInForce() const {
    const auto* graphic = GetComponent<Graphic>();
    return isActiveAndEnabled() && graphic && graphic->isActiveAndEnabled();
}

Stencil Mask::Opening() const {
    const int depth = DepthAt(sceneObject());
    Stencil stencil = Inside(depth);
    // At depth 1 the test reads bit 1, the reference is 3 and the write mask is 3 - 1 = 2, so only
    // the mask's own bit is added.
    stencil.reference = BitsOf(depth + 1);
    stencil.operation = Stencil::Operation::Replace;
    stencil.writesColor = showMaskGraphic;
    stencil.writeMask = BitsOf(depth + 1) - BitsOf(depth);
    return stencil;
}

Stencil Mask::Closing() const {
    Stencil stencil = Opening();
    // The write mask is still that of the opening, so the outer masks keep their bits.
    stencil.operation = Stencil::Operation::Zero;
    stencil.writesColor = false;
    return stencil;
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) {
    return RectTransform::Of(sceneObject()).ContainsScreenPoint(screenPoint, eventCamera);
}

}  // namespace runtime
