/*
 * Writes one sorting order over whatever order the found renderers had, and does so at enabling
 * only, so a later change of `order` waits for the next enabling.
 */
#include "ui/effects/partical_depth.h"

#include "runtime/graphics/renderer.h"
#include "script/override.h"

using namespace runtime;

const Description ParticalDepth::description =
    Describe<ParticalDepth, Component>("ParticalDepth").HiddenField("order", &ParticalDepth::order);

ParticalDepth::ParticalDepth() { OVERRIDABLE_NEW(ParticalDepth); }

void ParticalDepth::OnEnable() {
    OVERRIDABLE(OnEnable);
    for (Renderer* renderer : sceneObject().GetComponentsInChildren<Renderer>()) renderer->sortingOrder = order;
}
