/*
 * Builds a chart as a fan of quads around the pivot, and drives it from a small demonstration
 * component. DrawPolygon stores the distances of the corners, and OnPopulateMesh turns them into
 * quads when the mesh is rebuilt. OnFrame keeps the size that the mesh is scaled by in step with
 * the rectangle. The list of distances has one entry more than there are sides, so that the last
 * quad closes the ring.
 */
#include "ui/widgets/ui_polygon.h"

#include "runtime/base/random.h"
#include "runtime/input/input.h"
#include "script/override.h"

using namespace runtime;

namespace {

// The count comes in 64 bits, so that the size of a list is tested before it is narrowed to an
// int.
bool IsDrawable(int64_t sides) { return sides >= 1 && sides <= UIPolygon::mostSides; }

int CheckedSides(int64_t sides) {
    if (!IsDrawable(sides)) throw std::invalid_argument("a polygon cannot have " + std::to_string(sides) + " corners");
    return static_cast<int>(sides);
}

std::vector<float> RegularDistances(int sides) {
    std::vector<float> distances(sides, 1);
    // The closing entry only makes up the count; OnPopulateMesh overwrites it with the first
    // distance.
    distances.push_back(0);
    return distances;
}

}  // namespace

const Description UIPolygon::description = Describe<UIPolygon, Graphic>("UIPolygon")
                                               .HiddenField("m_Texture", &UIPolygon::m_Texture)
                                               .Field("fill", &UIPolygon::fill)
                                               .Field("sides", &UIPolygon::sides)
                                               .Field("rotation", &UIPolygon::rotation)
                                               .Field("VerticesDistances", &UIPolygon::VerticesDistances);

UIPolygon::UIPolygon() { OVERRIDABLE_NEW(UIPolygon); }

std::shared_ptr<Texture> UIPolygon::mainTexture() const {
    OVERRIDABLE(mainTexture);
    return m_Texture ? m_Texture : Texture::White();
}

std::shared_ptr<Texture> UIPolygon::texture() const {
    OVERRIDABLE(texture);
    return m_Texture;
}

void UIPolygon::SetTexture(std::shared_ptr<Texture> value) {
    OVERRIDABLE(SetTexture, value);
    if (Change(m_Texture, std::move(value))) SetMaterialDirty();
}

void UIPolygon::DrawPolygon(const std::vector<float>& datas) {
    OVERRIDABLE(DrawPolygon, datas);
    // The check has to come first: it throws for an empty list before front() is reached, and
    // before a field has changed.
    sides = CheckedSides(std::ssize(datas));
    VerticesDistances = datas;
    VerticesDistances.push_back(datas.front());
    SetVerticesDirty();
}

void UIPolygon::DrawPolygon(int _sides) {
    OVERRIDABLE(DrawPolygon, _sides);
    sides = CheckedSides(_sides);
    VerticesDistances = RegularDistances(sides);
}

std::array<Vertex, 4> UIPolygon::SetVertexs(const Corners& vertices, const Corners& uvs) const {
    OVERRIDABLE(SetVertexs, vertices, uvs);
    std::array<Vertex, 4> quad;
    for (size_t i = 0; i < quad.size(); ++i) quad[i] = {WithZ(vertices[i]), ToColor32(color()), {uvs[i].x, uvs[i].y}};
    return quad;
}

void UIPolygon::OnPopulateMesh(Mesh& mesh) {
    OVERRIDABLE(OnPopulateMesh, mesh);
    constexpr Corners uvs{{{0, 1}, {1, 1}, {1, 0}, {0, 0}}};
    mesh.Clear();
    if (!IsDrawable(sides)) return;
    // The fields can be set without DrawPolygon, so the list may not match. The defaults are such
    // a case: 6 entries for 6 sides, where 7 are needed, so a regular hexagon is drawn.
    if (std::ssize(VerticesDistances) != sides + 1) VerticesDistances = RegularDistances(sides);
    VerticesDistances.back() = VerticesDistances.front();

    const float step = 360 / static_cast<float>(sides);
    // With the pivot in the middle and a size of 200 this is -100. The minus sign turns each
    // corner to the far side of the pivot, so a rotation of 60 puts the first corner at 240
    // degrees.
    const float reach = -rectTransform().pivot().x * size;
    // Both start at the pivot, so the first quad has no area and only supplies the edge from which
    // the second one starts. Five sides thus give six quads, five of them visible.
    Vector2 lastOuter, lastInner;
    for (size_t i = 0; i < VerticesDistances.size(); ++i) {
        const float angle = (static_cast<float>(i) * step + rotation) * degreesToRadians;
        const Vector2 outer = Vector2{std::cos(angle), std::sin(angle)} * (reach * VerticesDistances[i]);
        // When filled, the two inner corners of a quad meet at the pivot and it becomes a
        // triangle. Otherwise they coincide with the outer ones, and the quad shrinks to a line
        // without area.
        const Vector2 inner = fill ? Vector2() : outer;
        mesh.AddQuad(SetVertexs({lastOuter, outer, inner, lastInner}, uvs));
        lastOuter = outer;
        lastInner = inner;
    }
}

void UIPolygon::OnFrame() {
    OVERRIDABLE(OnFrame);
    // The mesh may have been built before this step first ran, or before it saw a new size.
    const Vector2 area = rectTransform().size();
    Change(size, std::min(area.x, area.y));
}

const Description RadarTest::description =
    Describe<RadarTest, Component>("RadarTest").HiddenField("uiPolygon", &RadarTest::uiPolygon);

RadarTest::RadarTest() { OVERRIDABLE_NEW(RadarTest); }

void RadarTest::OnStart() {
    OVERRIDABLE(OnStart);
    // Five values make a pentagon, and OnFrame replaces them in place, so it remains one.
    datas = {0.92f, 0.31f, 0.36f, 0.28f, 0.35f};
    if (uiPolygon) uiPolygon->DrawPolygon(datas);
}

void RadarTest::OnFrame() {
    OVERRIDABLE(OnFrame);
    if (!uiPolygon || !Input::WasButtonPressed()) return;
    for (float& value : datas) value = RandomBetween(0, 1);
    uiPolygon->DrawPolygon(datas);
}
