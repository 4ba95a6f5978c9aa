#pragma once

#include "runtime/ui/graphic.h"

/// A radar chart: a polygon whose corners lie at even angles, each at its own distance from the pivot.
class UIPolygon final : public runtime::Graphic {
public:
    using Corners = std::array<runtime::Vector2, 4>;

    static const runtime::Description description;
    static constexpr int mostSides = 16384;

    UIPolygon();

    std::shared_ptr<runtime::Texture> mainTexture() const override;
    std::shared_ptr<runtime::Texture> texture() const;
    void SetTexture(std::shared_ptr<runtime::Texture> value);

    /// One corner for each distance, from 0 to 1. Both forms throw for no corners, and for too many.
    void DrawPolygon(const std::vector<float>& datas);
    /// A regular one. Like a change of the fields, it shows when the mesh is next rebuilt.
    void DrawPolygon(int _sides);
    std::array<runtime::Vertex, 4> SetVertexs(const Corners& vertices, const Corners& uvs) const;
    void OnPopulateMesh(runtime::Mesh& mesh) override;

    /// Without it, nothing shows.
    bool fill = true;
    int sides = 6;
    /// In degrees. The first corner lies opposite this direction.
    float rotation = 60;
    /// One more than there are sides, the last standing for the first. Any other count gives a regular polygon.
    std::vector<float> VerticesDistances = std::vector<float>(6);

private:
    void OnFrame() override;

    std::shared_ptr<runtime::Texture> m_Texture;
    /// The shorter side of its rectangle.
    float size = 0;
};

/// Shows a radar chart off: it starts with fixed values, and draws random ones at each click.
class RadarTest final : public runtime::Component {
public:
    static const runtime::Description description;

    RadarTest();

    runtime::Ref<UIPolygon> uiPolygon;

private:
    void OnStart() override;
    void OnFrame() override;

    std::vector<float> datas;
};
