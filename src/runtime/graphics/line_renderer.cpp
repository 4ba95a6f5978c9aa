/*
 * Builds a flat ribbon anew for each camera that asks, with two vertices at each point, one on
 * either side of the line. The shape points to the member `ribbon_`, so it holds only until the
 * next call.
 */
#include "runtime/graphics/line_renderer.h"

#include <algorithm>

#include "runtime/base/class_info.h"

namespace runtime {

const Description LineRenderer::description = Describe<LineRenderer, Renderer>("Runtime.LineRenderer")
                                                  .Field("positions", &LineRenderer::positions)
                                                  .Field("useWorldSpace", &LineRenderer::useWorldSpace)
                                                  .Field("width", &LineRenderer::width)
                                                  .Field("widthMultiplier", &LineRenderer::widthMultiplier)
                                                  .Field("color", &LineRenderer::color);

Renderer::Shape LineRenderer::ShapeFor(const Camera& camera) {
    const int last = static_cast<int>(positions.size()) - 1;
    if (last < 1) return {};
    const auto pointAt = [&](int index) {
        // Clamping lets the loop ask for points -1 and last + 1: at either end the direction comes
        // from a single segment, elsewhere from the two neighbours.
        const Vector3 point = positions[std::clamp(index, 0, last)];
        return useWorldSpace ? point : transform().TransformPoint(point);
    };
    const Vector3 view = camera.transform().rotation() * Vector3{0, 0, 1};

    ribbon_.Clear();
    for (int index = 0; index <= last; ++index) {
        const Vector3 along = pointAt(index + 1) - pointAt(index - 1);
        const Vector3 aside = Cross(view, along).normalized() * (width * widthMultiplier / 2);
        const float u = static_cast<float>(index) / static_cast<float>(last);
        ribbon_.AddVertex({pointAt(index) - aside, ToColor32(color), {u, 0}});
        ribbon_.AddVertex({pointAt(index) + aside, ToColor32(color), {u, 1}});
    }
    // Each triangle shares two vertices with the one before. Three points give 6 vertices and 4
    // triangles, the last being 3, 4, 5.
    for (int corner = 0; corner < 2 * last; ++corner) ribbon_.AddTriangle(corner, corner + 1, corner + 2);
    return {&ribbon_, nullptr, true};
}

}  // namespace runtime
