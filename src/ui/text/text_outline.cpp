/*
 * Works on the mesh as a stream of separate triangles: every corner is pushed outwards to make
 * room for the outline, then a gradient may replace the colours. OnCreate puts the shared material
 * on the graphic and subscribes to font texture rebuilds. Setters end in Refresh, which marks the
 * vertices dirty, and ModifyMesh does the work when the mesh is rebuilt. A rebuilt font texture is
 * only noted when announced, and dealt with in OnLateFrame. OnFrame and ModifyMesh both ask the
 * canvas for the extra channels until one is found.
 */
#include "ui/text/text_outline.h"

#include <ranges>

#include "runtime/assets/resources.h"
#include "script/override.h"

using namespace runtime;

namespace GMModule {
namespace {

constexpr float smallestChange = 0.001f;
constexpr float shortestEdge = 1e-5f;
// Together 7, the bits for the channels that SetNewPosAndUV fills.
constexpr int uv1To3 = 1 | 2 | 4;

bool AreAlike(Color a, Color b) {
    const Color apart = (a - b) * (a - b);
    // A squared distance over all four channels, so the limit stands for a distance of about
    // 0.00001. A step of 1/255 in one channel is far above it.
    return apart.r + apart.g + apart.b + apart.a < 9.9999994e-11f;
}

Vector2 PointOf(const Vertex& vertex) { return vertex.position.xy(); }

Vector2 UvOf(const Vertex& vertex) { return {vertex.uv0.x, vertex.uv0.y}; }

// Gives 1 for a horizontal edge and 0 for a vertical one; (3, 4) gives 0.6. An edge too short to
// have a direction counts as vertical.
float Flatness(Vector2 edge) { return edge.magnitude() > shortestEdge ? std::abs(edge.normalized().x) : 0; }

}  // namespace

const Description TextOutline::description = Describe<TextOutline, MeshEffect>("GMModule.TextOutline")
                                                 .HiddenField("outlineColor", &TextOutline::outlineColor)
                                                 .HiddenField("outlineWidth", &TextOutline::outlineWidth)
                                                 .HiddenField("bUseTextGradient", &TextOutline::bUseTextGradient)
                                                 .Field("GraType", &TextOutline::GraType)
                                                 .HiddenField("textGradient", &TextOutline::textGradient);

TextOutline::TextOutline() { OVERRIDABLE_NEW(TextOutline); }

Color TextOutline::OutlineColor() const {
    OVERRIDABLE(OutlineColor);
    return outlineColor;
}

void TextOutline::SetOutlineColor(Color color) {
    OVERRIDABLE(SetOutlineColor, color);
    if (AreAlike(outlineColor, color)) return;
    outlineColor = color;
    Refresh();
}

float TextOutline::OutlineWidth() const {
    OVERRIDABLE(OutlineWidth);
    return outlineWidth;
}

void TextOutline::SetOutlineWidth(float width) {
    OVERRIDABLE(SetOutlineWidth, width);
    // Written as a negation so that a NaN width is turned away too, since comparing it gives
    // false.
    if (!(std::abs(outlineWidth - width) > smallestChange)) return;
    outlineWidth = width;
    Refresh();
}

bool TextOutline::UseTextGradient() const {
    OVERRIDABLE(UseTextGradient);
    return bUseTextGradient;
}

void TextOutline::SetUseTextGradient(bool use) {
    OVERRIDABLE(SetUseTextGradient, use);
    if (std::exchange(bUseTextGradient, use) != use) Refresh();
}

std::optional<Gradient> TextOutline::TextGradient() const {
    OVERRIDABLE(TextGradient);
    return textGradient;
}

void TextOutline::SetTextGradient(std::optional<Gradient> gradient) {
    OVERRIDABLE(SetTextGradient, gradient);
    textGradient = std::move(gradient);
    // Gradients are not compared, so setting an equal one also rebuilds the mesh.
    Refresh();
}

void TextOutline::Refresh() {
    OVERRIDABLE(Refresh);
    SetVerticesDirty();
}

void TextOutline::SetMat() {
    OVERRIDABLE(SetMat);
    // Loaded by the first outline that needs it, and again if the material has been destroyed
    // since.
    if (!s_SharedMaterial || s_SharedMaterial->IsDestroyed()) {
        s_SharedMaterial = Resources::Load<Material>("Materials/Tool_TextOutline");
    }
    material = s_SharedMaterial;
    if (graphic() && graphic()->material() != material) graphic()->SetMaterial(material);
    SetOutlineScale(1);
}

void TextOutline::ShaderRefresh() {
    OVERRIDABLE(ShaderRefresh);
    if (graphic()) Refresh();
}

void TextOutline::SetOutlineScale(float newScale) {
    OVERRIDABLE(SetOutlineScale, newScale);
    if (!(std::abs(currentOutlineScale - newScale) > smallestChange)) return;
    currentOutlineScale = newScale;
    if (material && material->HasProperty("_OutlineScale")) material->SetFloat("_OutlineScale", newScale);
}

void TextOutline::SetShaderChannels() {
    OVERRIDABLE(SetShaderChannels);
    Canvas* canvas = graphic() ? graphic()->canvas() : nullptr;
    // The flag stays false here, so the next frame or mesh rebuild tries again.
    if (!canvas) return;
    mFindRenderCanvas = true;
    // Added to the channels already set, because other graphics on the canvas may need those.
    canvas->additionalShaderChannels |= uv1To3;
}

void TextOutline::ModifyMesh(Mesh& mesh) {
    OVERRIDABLE(ModifyMesh, mesh);
    if (!isActiveAndEnabled() || (outlineWidth <= 0 && !bUseTextGradient)) return;
    // A new text is drawn before its first frame step, and would show its glyphs' neighbours in the font's texture.
    if (!mFindRenderCanvas) SetShaderChannels();

    mesh.GetTriangleStream(lVetexList);
    // The outline comes first, so the gradient spans the enlarged glyphs: a text 20 high with a
    // width of 2 is coloured over 24.
    if (outlineWidth > 0) ProcessVertices(lVetexList, outlineWidth);
    if (bUseTextGradient) ApplyGradient(lVetexList, textGradient);
    mesh.Clear();
    mesh.AddTriangleStream(lVetexList);
    // Only scratch space between calls; clearing it keeps its memory for the next rebuild.
    lVetexList.clear();
}

void TextOutline::ProcessVertices(Vertices& verts, float width) {
    OVERRIDABLE(ProcessVertices, std::ref(verts), width);
    for (size_t first = 0; first + 3 <= verts.size(); first += 3) {
        // Copies, because the loop below overwrites the corners one by one while the centre, edges
        // and texture bounds must come from the unmoved triangle.
        const Vertex a = verts[first], b = verts[first + 1], c = verts[first + 2];
        // The middle of the bounding box, not the centroid. Both halves of an upright rectangular
        // glyph have the same box, so the corners they share move alike and the quad does not
        // split.
        const Vector2 center = (Min(PointOf(a), PointOf(b), PointOf(c)) + Max(PointOf(a), PointOf(b), PointOf(c))) / 2;
        const Vector2 uvMin = Min(UvOf(a), UvOf(b), UvOf(c)), uvMax = Max(UvOf(a), UvOf(b), UvOf(c));

        Vector2 triX = PointOf(c) - PointOf(b), triY = PointOf(b) - PointOf(a);
        Vector2 uvX = UvOf(c) - UvOf(b), uvY = UvOf(b) - UvOf(a);
        // Which edge is the horizontal one depends on the corner order. For (0, 10), (10, 10),
        // (10, 0) the first edge is flat, so the pairs are swapped; the texture edges must go
        // along to stay matched with their mesh edges.
        if (Flatness(triY) > Flatness(triX)) {
            std::swap(triX, triY);
            std::swap(uvX, uvY);
        }
        for (size_t index = first; index < first + 3; ++index) {
            // Checked, since a script function in the slot can have the mesh rebuilt.
            const Vertex moved = SetNewPosAndUV(verts.at(index), width, center, triX, triY, uvX, uvY, uvMin, uvMax);
            verts.at(index) = moved;
        }
    }
}

Vertex TextOutline::SetNewPosAndUV(Vertex pVertex, float pOutLineWidth, Vector2 pPosCenter, Vector2 pTriangleX,
                                   Vector2 pTriangleY, Vector2 pUVX, Vector2 pUVY, Vector2 pUVOriginMin,
                                   Vector2 pUVOriginMax) {
    OVERRIDABLE(SetNewPosAndUV, pVertex, pOutLineWidth, pPosCenter, pTriangleX, pTriangleY, pUVX, pUVY, pUVOriginMin,
                pUVOriginMax);
    // A corner that lies exactly on the centre line goes left or down.
    const Vector2 offset{pVertex.position.x > pPosCenter.x ? pOutLineWidth : -pOutLineWidth,
                         pVertex.position.y > pPosCenter.y ? pOutLineWidth : -pOutLineWidth};
    pVertex.position += WithZ(offset);

    Vector2 uv = UvOf(pVertex);
    // A collapsed triangle would divide by zero here; its corners still move, but keep their
    // texture coordinates.
    if (pTriangleX.magnitude() > shortestEdge && pTriangleY.magnitude() > shortestEdge) {
        // Moves the texture coordinate at the triangle's own scale, so the glyph keeps its size
        // inside the larger quad. If an edge 10 long spans 0.1 of the texture, an offset of 2 adds
        // 0.02. The sign allows for edges that run leftwards. As the texture edge is a vector, a
        // glyph stored rotated in the texture works as well.
        uv += pUVX / pTriangleX.magnitude() * (pTriangleX.x > 0 ? offset.x : -offset.x);
        uv += pUVY / pTriangleY.magnitude() * (pTriangleY.y > 0 ? offset.y : -offset.y);
    }
    pVertex.uv0 = {uv.x, uv.y};
    pVertex.uv1 = {pUVOriginMin.x, pUVOriginMin.y};
    pVertex.uv2 = {pUVOriginMax.x, pUVOriginMax.y};
    pVertex.uv3 = {outlineColor.r, outlineColor.g, outlineColor.b, outlineWidth};
    return pVertex;
}

void TextOutline::ApplyGradient(Vertices& verts, const std::optional<Gradient>& gradient) {
    OVERRIDABLE(ApplyGradient, std::ref(verts), gradient);
    if (verts.empty() || !gradient) return;
    const auto [minX, maxX] = std::ranges::minmax(verts | std::views::transform([](auto& v) { return v.position.x; }));
    const auto [minY, maxY] = std::ranges::minmax(verts | std::views::transform([](auto& v) { return v.position.y; }));
    // Both extents are checked, whichever direction is used, so neither division below can be by
    // zero.
    if (minX == maxX || minY == maxY) return;

    for (Vertex& vertex : verts) {
        // Runs from 0 at the top to 1 at the bottom, or from 0 at the left to 1 at the right. With
        // y from 0 to 20, a vertex at 15 gets 0.25 when vertical.
        const float t = GraType == GradientType::Vertical ? (maxY - vertex.position.y) / (maxY - minY)
                                                          : 1 - (maxX - vertex.position.x) / (maxX - minX);
        const Color32 color = ToColor32(gradient->Evaluate(t));
        // The gradient replaces red, green and blue, but its alpha is multiplied with the
        // vertex's, so a faded text stays faded: 128 and 128 give 64.
        vertex.color = {color.r, color.g, color.b, static_cast<uint8_t>(color.a * vertex.color.a / 255)};
    }
}

float TextOutline::Min(float a, float b, float c) {
    OVERRIDABLE_STATIC(Min, a, b, c);
    return std::min({a, b, c});
}

float TextOutline::Max(float a, float b, float c) {
    OVERRIDABLE_STATIC(Max, a, b, c);
    return std::max({a, b, c});
}

Vector2 TextOutline::Min(Vector2 a, Vector2 b, Vector2 c) {
    OVERRIDABLE_STATIC(Min, a, b, c);
    // Taken for each axis on its own, so the result is a corner of the bounding box and need not
    // be one of the points.
    return {Min(a.x, b.x, c.x), Min(a.y, b.y, c.y)};
}

Vector2 TextOutline::Max(Vector2 a, Vector2 b, Vector2 c) {
    OVERRIDABLE_STATIC(Max, a, b, c);
    return {Max(a.x, b.x, c.x), Max(a.y, b.y, c.y)};
}

void TextOutline::OnCreate() {
    OVERRIDABLE(OnCreate);
    mText = GetComponent<Text>();
    SetMat();
    ShaderRefresh();
    // It checks for itself, since a script may have replaced the step that unsubscribes.
    const auto notify = [self = Ref(this)](Font& font) {
        if (self) self->OnFontTextureRebuilt(font);
    };
    // The second argument is the key by which OnDestroy removes the listener.
    Font::textureRebuilt().Add(notify, this);
}

void TextOutline::OnFrame() {
    OVERRIDABLE(OnFrame);
    if (!mFindRenderCanvas) SetShaderChannels();
}

void TextOutline::OnLateFrame() {
    OVERRIDABLE(OnLateFrame);
    // Reading the flag also clears it, so several rebuilds within one frame cost a single update.
    if (!std::exchange(isDirty, false)) return;
    if (mText && mText->font().get() == dirtyFont.get()) mText->FontTextureChanged();
    dirtyFont = nullptr;
}

void TextOutline::OnDestroy() {
    OVERRIDABLE(OnDestroy);
    Font::textureRebuilt().Remove(this);
    // Only detached from this graphic: other outlines may still be using the shared material.
    if (graphic()) graphic()->SetMaterial(nullptr);
}

void TextOutline::OnFontTextureRebuilt(Font& font) {
    OVERRIDABLE(OnFontTextureRebuilt, font);
    dirtyFont = &font;
    isDirty = true;
}

}  // namespace GMModule
