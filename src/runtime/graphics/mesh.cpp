/*
 * Keeps a mesh as whole vertices plus a list of indices, three for each triangle. Drawing code
 * appends to it with the `Add` methods, while files and callers that think in lists read and write
 * one attribute at a time. `SetPositions` fixes the number of vertices, so it has to come before
 * `SetUv` and `SetColors`, which throw when the lengths differ.
 */
#include "runtime/graphics/mesh.h"

#include "runtime/assets/asset_store.h"
#include "runtime/base/class_info.h"
#include "runtime/scene/scene_reader.h"

namespace runtime {
namespace {

[[maybe_unused]] const Description vertexDescription = Describe<Vertex>("Runtime.Vertex")
                                                           .Field("position", &Vertex::position)
                                                           .Field("color", &Vertex::color)
                                                           .Field("uv0", &Vertex::uv0)
                                                           .Field("uv1", &Vertex::uv1)
                                                           .Field("uv2", &Vertex::uv2)
                                                           .Field("uv3", &Vertex::uv3);

std::shared_ptr<EngineObject> Decode(const AssetFile& file) {
    auto mesh = std::make_shared<Mesh>();
    ReadFields(*mesh, file);
    return mesh;
}

[[maybe_unused]] const bool kind = AssetKind::Register({&typeid(Mesh), {".mesh"}, Decode});

template <class Read>
auto Column(const std::vector<Vertex>& vertices, Read read) {
    // `read` may be a member pointer or a function. Decaying its result drops the reference, so
    // that the column holds values.
    std::vector<std::decay_t<std::invoke_result_t<Read, const Vertex&>>> column;
    for (const Vertex& vertex : vertices) column.push_back(std::invoke(read, vertex));
    return column;
}

void CheckLength(size_t given, size_t vertices) {
    if (given != vertices) throw std::invalid_argument("the list needs one item for each vertex");
}

}  // namespace

const Description Mesh::description = Describe<Mesh, Asset>("Runtime.Mesh")
                                          .Field("positions", &Mesh::positions, &Mesh::SetPositions)
                                          .Field("uv", &Mesh::uv, &Mesh::SetUv)
                                          .Field("colors", &Mesh::colors, &Mesh::SetColors)
                                          .Field("triangles", &Mesh::triangles, &Mesh::SetTriangles);

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    hasColors_ = false;
}

void Mesh::AddVertex(const Vertex& vertex) {
    vertices_.push_back(vertex);
    // Marks the colours as given, since a whole vertex brings its own; `colors()` stays empty for
    // a mesh that never got any.
    hasColors_ = true;
}

void Mesh::AddQuad(const std::array<Vertex, 4>& corners) {
    // Taken before the corners are added. In a mesh of 4 vertices it is 4, and the triangles are
    // 4, 5, 6 and 6, 7, 4, so the corners must follow the outline in order.
    const int first = vertexCount();
    for (const Vertex& corner : corners) AddVertex(corner);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void Mesh::AddRect(Rect area, Color32 color, Rect uv) {
    const auto corner = [&](float across, float up) {
        return Vertex{{area.x + area.width * across, area.y + area.height * up},
                      color,
                      {uv.x + uv.width * across, uv.y + uv.height * up}};
    };
    // Top left, top right, bottom right, bottom left. An area at (10, 20) of 30 by 40 has its top
    // right corner at (40, 60).
    AddQuad({corner(0, 1), corner(1, 1), corner(1, 0), corner(0, 0)});
}

void Mesh::GetTriangleStream(std::vector<Vertex>& stream) const {
    stream.clear();
    // Shared corners are written out once for each use: a quad's 4 vertices become 6.
    for (const int index : triangles_) stream.push_back(GetVertex(index));
}

void Mesh::AddTriangleStream(const std::vector<Vertex>& stream) {
    for (const Vertex& vertex : stream) {
        // The count before the vertex is added is the index it is about to get. No vertices are
        // shared, so a stream read from a quad comes back as 6 vertices.
        triangles_.push_back(vertexCount());
        AddVertex(vertex);
    }
}

std::vector<Vector3> Mesh::positions() const { return Column(vertices_, &Vertex::position); }

void Mesh::SetPositions(const std::vector<Vector3>& positions) {
    // Vertices that remain keep their other attributes. The triangles are untouched, so after
    // shrinking some may name vertices that are gone; composing a frame skips those.
    vertices_.resize(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) vertices_[i].position = positions[i];
}

std::vector<Vector2> Mesh::uv() const {
    return Column(vertices_, [](const Vertex& vertex) { return Vector2{vertex.uv0.x, vertex.uv0.y}; });
}

void Mesh::SetUv(const std::vector<Vector2>& uv) {
    CheckLength(uv.size(), vertices_.size());
    for (size_t i = 0; i < uv.size(); ++i) vertices_[i].uv0 = {uv[i].x, uv[i].y};
}

std::vector<Color32> Mesh::colors() const {
    return hasColors_ ? Column(vertices_, &Vertex::color) : std::vector<Color32>();
}

void Mesh::SetColors(const std::vector<Color32>& colors) {
    CheckLength(colors.size(), vertices_.size());
    for (size_t i = 0; i < colors.size(); ++i) vertices_[i].color = colors[i];
    hasColors_ = true;
}

}  // namespace runtime
