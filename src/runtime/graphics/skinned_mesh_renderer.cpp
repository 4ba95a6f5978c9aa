/*
 * Registers the description, which adds no fields to those of MeshRenderer.
 */
#include "runtime/graphics/skinned_mesh_renderer.h"

#include "runtime/base/class_info.h"

namespace runtime {

const Description SkinnedMeshRenderer::description =
    Describe<SkinnedMeshRenderer, MeshRenderer>("Runtime.SkinnedMeshRenderer");

}  // namespace runtime
