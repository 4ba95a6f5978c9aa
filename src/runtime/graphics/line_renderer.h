#pragma once

#include "runtime/graphics/renderer.h"

namespace runtime {

/// Draws a ribbon through some points, facing the camera, with the texture stretched from the first to the last.
class LineRenderer final : public Renderer {
public:
    static const Description description;

    Shape ShapeFor(const Camera& camera) override;

    std::vector<Vector3> positions;
    /// Otherwise the points are in the object's own space.
    bool useWorldSpace = true;
    /// The ribbon is as wide as the product of these two, in world units.
    float width = 1;
    float widthMultiplier = 1;
    Color color = white;

private:
    Mesh ribbon_;
};

}  // namespace runtime
