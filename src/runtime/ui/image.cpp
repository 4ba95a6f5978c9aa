/*
 * Turns images into vertices each time their mesh is rebuilt. `Image::OnPopulateMesh` takes one of
 * three routes: a single rectangle, up to nine slices cut at the sprite's border, or the filled
 * part of the whole. Filling works in fractions and applies the same ones to the rectangle and to
 * the texture coordinates, so the picture is cut off and not squeezed. Slices and wanted sizes go
 * from pixels to canvas units through `UnitsPerPixel`.
 */
#include "runtime/ui/image.h"

#include <algorithm>

#include "runtime/base/class_info.h"

namespace runtime {
namespace {

constexpr Rect unitSquare{0, 0, 1, 1};

float UnitsPerPixel(const Sprite& sprite) { return 100 / sprite.pixelsPerUnit(); }

// A sprite 64 pixels wide with 200 pixels per unit comes out 64 * 100 / 200 = 32 canvas units
// wide.
Vector2 NativeSize(const Sprite& sprite) { return sprite.rect().size() * UnitsPerPixel(sprite); }

Vector2 PointIn(Rect area, Vector2 fraction) { return area.min() + Scale(area.size(), fraction); }

Rect PartOf(Rect area, Rect fraction) {
    const Vector2 corner = PointIn(area, fraction.min());
    return {corner.x, corner.y, area.width * fraction.width, area.height * fraction.height};
}

/// The largest rectangle of those proportions that fits, around the same pivot.
Rect Fitted(Rect area, Vector2 proportions, Vector2 pivot) {
    // The smaller ratio wins, so neither side sticks out. A 50 by 50 sprite in a 200 by 100 area
    // scales by min(4, 2) = 2 to 100 by 100.
    const Vector2 size = proportions * std::min(area.width / proportions.x, area.height / proportions.y);
    const Vector2 corner = area.min() + Scale(area.size() - size, pivot);
    return {corner.x, corner.y, size.x, size.y};
}

/// The edges of the three slices along one axis. Borders that do not fit shrink in proportion.
std::array<float, 4> Cuts(float start, float length, float before, float after) {
    // With a start of 0, a length of 30 and borders of 20 and 40, the factor is 0.5 and the cuts
    // fall at 0, 10, 10 and 30, which leaves the middle slice empty.
    const float shrink = before + after > length ? length / (before + after) : 1;
    return {start, start + before * shrink, start + length - after * shrink, start + length};
}

void AddSlices(Mesh& mesh, Rect area, Color32 color, const Sprite& sprite) {
    const auto [left, bottom, right, top] = sprite.border();
    const float unit = UnitsPerPixel(sprite);
    const Rect uv = sprite.uv();
    const Vector2 texel{uv.width / sprite.rect().width, uv.height / sprite.rect().height};
    const auto xs = Cuts(area.x, area.width, left * unit, right * unit);
    const auto ys = Cuts(area.y, area.height, bottom * unit, top * unit);
    // Cut separately from the positions, so borders squeezed on the canvas still show their full
    // strip of the texture.
    const auto us = Cuts(uv.x, uv.width, left * texel.x, right * texel.x);
    const auto vs = Cuts(uv.y, uv.height, bottom * texel.y, top * texel.y);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto cell = [&](const auto& across, const auto& up) {
                return Rect{across[column], up[row], across[column + 1] - across[column], up[row + 1] - up[row]};
            };
            if (const Rect slice = cell(xs, ys); slice.width > 0 && slice.height > 0)
                mesh.AddRect(slice, color, cell(us, vs));
        }
    }
}

/// Where a ray from the middle leaves the unit square; a turn of 0 points down, and turns go anticlockwise.
Vector2 EdgePoint(float turn) {
    const Vector2 direction{std::sin(turn * 2 * pi), -std::cos(turn * 2 * pi)};
    // Dividing by the larger part stretches the ray to the nearest side. At a turn of 0.125 both
    // parts are about 0.71 long, and the point is the corner (1, 0).
    return unitSquare.center() + direction * (0.5f / std::max(std::abs(direction.x), std::abs(direction.y)));
}

void AddSector(Mesh& mesh, Rect area, Color32 color, Rect uv, const Image& image) {
    const auto add = [&](Vector2 fraction) {
        const Vector2 coordinate = PointIn(uv, fraction);
        mesh.AddVertex({WithZ(PointIn(area, fraction)), color, {coordinate.x, coordinate.y}});
    };
    const float start = static_cast<float>(image.fillOrigin() % 4) / 4;
    const int centre = mesh.vertexCount();
    add(unitSquare.center());
    add(EdgePoint(start));
    // In eighths of a turn, which meet every corner.
    for (float swept = 0; swept < image.fillAmount();) {
        // An amount of 0.3 stops at 0.125, 0.25 and 0.3. The minimum lands exactly on the amount,
        // which ends the loop.
        swept = std::min(swept + 0.125f, image.fillAmount());
        add(EdgePoint(start + (image.fillClockwise() ? -swept : swept)));
        mesh.AddTriangle(centre, mesh.vertexCount() - 2, mesh.vertexCount() - 1);
    }
}

void AddFilled(Mesh& mesh, Rect area, Color32 color, Rect uv, const Image& image) {
    const float amount = image.fillAmount();
    if (amount == 0) return;
    if (image.fillMethod() == Image::FillMethod::Radial) return AddSector(mesh, area, color, uv, image);
    // Filling a quarter from the far end starts at 0.75. Any origin other than 0 counts as the far
    // end.
    const float start = image.fillOrigin() == 0 ? 0 : 1 - amount;
    const Rect part =
        image.fillMethod() == Image::FillMethod::Vertical ? Rect{0, start, 1, amount} : Rect{start, 0, amount, 1};
    mesh.AddRect(PartOf(area, part), color, PartOf(uv, part));
}

}  // namespace

const Description Image::description = Describe<Image, Graphic>("Runtime.Image")
                                           .Field("sprite", &Image::sprite, &Image::SetSprite)
                                           .Field("type", &Image::type, &Image::SetType)
                                           .Field("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect)
                                           .Field("fillMethod", &Image::fillMethod, &Image::SetFillMethod)
                                           .Field("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
                                           .Field("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin)
                                           .Field("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise);
const Description RawImage::description = Describe<RawImage, Graphic>("Runtime.RawImage")
                                              .Field("texture", &RawImage::texture, &RawImage::SetTexture)
                                              .Field("uvRect", &RawImage::uvRect, &RawImage::SetUvRect);

void Image::SetNativeSize() {
    if (!sprite_) return;
    const Vector2 size = NativeSize(*sprite_);
    RectTransform& rect = rectTransform();
    // Brings the anchors together first, so that the size delta is the whole size and not an
    // addition to a stretched one.
    rect.SetAnchorMax(rect.anchorMin());
    rect.SetSizeDelta(size);
}

void Image::OnPopulateMesh(Mesh& mesh) {
    Rect area = rectTransform().rect();
    const Color32 vertexColor = ToColor32(color());
    // Slices take the whole rectangle, so `preserveAspect` has no effect on them. Without a sprite
    // this type ends up as a plain rectangle.
    if (sprite_ && type_ == Type::Sliced) return AddSlices(mesh, area, vertexColor, *sprite_);
    if (sprite_ && preserveAspect_) area = Fitted(area, sprite_->rect().size(), rectTransform().pivot());
    const Rect uv = sprite_ ? sprite_->uv() : unitSquare;
    type_ == Type::Filled ? AddFilled(mesh, area, vertexColor, uv, *this) : mesh.AddRect(area, vertexColor, uv);
}

Vector2 Image::PreferredSize() const {
    if (!sprite_) return {};
    if (type_ != Type::Sliced) return NativeSize(*sprite_);
    const auto [left, bottom, right, top] = sprite_->border();
    // The middle may shrink to nothing, so borders of 10 and 14 at 100 pixels per unit ask for a
    // width of 24.
    return Vector2{left + right, bottom + top} * UnitsPerPixel(*sprite_);
}

void RawImage::OnPopulateMesh(Mesh& mesh) { mesh.AddRect(rectTransform().rect(), ToColor32(color()), uvRect_); }

}  // namespace runtime
