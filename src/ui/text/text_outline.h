#pragma once

#include "runtime/animation/curve.h"
#include "runtime/ui/text.h"

namespace GMModule {

enum class GradientType { Horizontal, Vertical };

/// Outlines the text on its object, and may colour it with a gradient. It enlarges each glyph's quad and tells the
/// shader the rest: the glyph's own texture rectangle in `uv1` and `uv2`, the outline's colour and width in `uv3`.
class TextOutline final : public runtime::MeshEffect {
public:
    using Vector2 = runtime::Vector2;
    using Vertices = std::vector<runtime::Vertex>;

    static const runtime::Description description;

    TextOutline();

    /// Its alpha is not used.
    runtime::Color OutlineColor() const;
    void SetOutlineColor(runtime::Color color);
    /// In mesh units.
    float OutlineWidth() const;
    void SetOutlineWidth(float width);
    bool UseTextGradient() const;
    void SetUseTextGradient(bool use);
    std::optional<runtime::Gradient> TextGradient() const;
    void SetTextGradient(std::optional<runtime::Gradient> gradient);

    void Refresh();
    /// Gives the graphic the material that all outlines share.
    void SetMat();
    void ShaderRefresh();
    /// Reaches every outline, through the shared material.
    void SetOutlineScale(float newScale);
    /// Has the canvas pass the extra channels on.
    void SetShaderChannels();

    void ModifyMesh(runtime::Mesh& mesh) override;
    /// These two work on a triangle stream.
    void ProcessVertices(Vertices& verts, float width);
    void ApplyGradient(Vertices& verts, const std::optional<runtime::Gradient>& gradient);
    /// Moves a corner outwards. The triangle's more horizontal edge is `pTriangleX`, and spans `pUVX` in the texture.
    runtime::Vertex SetNewPosAndUV(runtime::Vertex pVertex, float pOutLineWidth, Vector2 pPosCenter, Vector2 pTriangleX,
                                   Vector2 pTriangleY, Vector2 pUVX, Vector2 pUVY, Vector2 pUVOriginMin,
                                   Vector2 pUVOriginMax);

    static float Min(float a, float b, float c);
    static float Max(float a, float b, float c);
    static Vector2 Min(Vector2 a, Vector2 b, Vector2 c);
    static Vector2 Max(Vector2 a, Vector2 b, Vector2 c);

    GradientType GraType = GradientType::Vertical;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroy() override;
    void OnFontTextureRebuilt(runtime::Font& font);

    static inline std::shared_ptr<runtime::Material> s_SharedMaterial;

    std::shared_ptr<runtime::Material> material;
    runtime::Ref<runtime::Text> mText;
    bool mFindRenderCanvas = false;
    Vertices lVetexList;
    float currentOutlineScale = 1;
    runtime::Color outlineColor = runtime::white;
    float outlineWidth = 0;
    bool bUseTextGradient = false;
    std::optional<runtime::Gradient> textGradient;
    bool isDirty = false;
    runtime::Ref<runtime::Font> dirtyFont;
};

}  // namespace GMModule
