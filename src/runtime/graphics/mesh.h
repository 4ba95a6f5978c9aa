#pragma once

#include <array>
#include <vector>

#include "runtime/assets/asset.h"
#include "runtime/graphics/color32.h"

namespace runtime {

struct Vertex {
    Vector3 position;
    Color32 color = white32;
    Vector4 uv0, uv1, uv2, uv3;
};

/// Vertices and the triangles between them, drawn from both sides. A ".mesh" file loads as one.
class Mesh final : public Asset {
public:
    static const Description description;

    void Clear();
    void AddVertex(const Vertex& vertex);
    void AddTriangle(int a, int b, int c) { triangles_.insert(triangles_.end(), {a, b, c}); }
    /// As the triangles (0, 1, 2) and (2, 3, 0).
    void AddQuad(const std::array<Vertex, 4>& corners);
    /// A quad of the corners top-left, top-right, bottom-right, bottom-left.
    void AddRect(Rect area, Color32 color, Rect uv = {0, 0, 1, 1});

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    /// These two throw for an index outside the mesh.
    Vertex GetVertex(int index) const { return vertices_.at(index); }
    void SetVertex(int index, const Vertex& vertex) { vertices_.at(index) = vertex; }

    /// Three vertex indices for each triangle. One that names a missing vertex is not drawn.
    const std::vector<int>& triangles() const { return triangles_; }
    void SetTriangles(std::vector<int> triangles) { triangles_ = std::move(triangles); }
    /// Three vertices for each triangle. The first replaces what the list held; the second adds to the mesh.
    void GetTriangleStream(std::vector<Vertex>& stream) const;
    void AddTriangleStream(const std::vector<Vertex>& stream);

    /// Setting the positions sets the number of vertices; the other two lists must then have that length.
    std::vector<Vector3> positions() const;
    void SetPositions(const std::vector<Vector3>& positions);
    std::vector<Vector2> uv() const;
    void SetUv(const std::vector<Vector2>& uv);
    /// Empty for a mesh that has only been given positions, which draws as if they were white.
    std::vector<Color32> colors() const;
    void SetColors(const std::vector<Color32>& colors);

private:
    void Release() override { Clear(); }

    std::vector<Vertex> vertices_;
    std::vector<int> triangles_;
    bool hasColors_ = false;
};

}  // namespace runtime
