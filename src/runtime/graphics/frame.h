#pragma once

#include <optional>

#include "runtime/graphics/camera.h"
#include "runtime/graphics/material.h"
#include "runtime/graphics/mesh.h"

namespace runtime {

/// All that one picture of the scene consists of, in world space and in order. Making one needs no display.
struct Frame {
    /// A run of triangles that one draw call serves.
    struct Batch {
        std::shared_ptr<Material> material;
        std::shared_ptr<Texture> texture;
        Stencil stencil;
        size_t firstIndex = 0;
        size_t indexCount = 0;
    };
    /// What one camera sees, or the overlays.
    struct Pass {
        Matrix worldToClip;
        std::optional<Color> background;
        std::vector<Batch> batches;
    };

    /// Replaces the content with the scene as it stands, and keeps the memory.
    void Compose();
    int batchCount() const;

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Pass> passes;
};

}  // namespace runtime
