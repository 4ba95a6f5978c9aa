#pragma once

#include "runtime/graphics/renderer.h"

namespace runtime {

/// The renderer of a model that has bones. Meshes carry no weights, so it draws the model at rest.
class SkinnedMeshRenderer final : public MeshRenderer {
public:
    static const Description description;
};

}  // namespace runtime
