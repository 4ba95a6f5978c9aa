/*
 * Lays out a string and turns it into textured rectangles for the canvas. The preferred sizes and
 * the mesh go through the same layout routine, which styles the characters and breaks them into
 * lines afresh on each call, so they agree for the same settings. Building the mesh takes two
 * passes: the first fetches the glyph shapes of the lines that fit, the second aligns the lines
 * and places the shapes along a pen. When a font rebuilds its texture, the texts that use it are
 * told.
 */
#include "runtime/ui/text.h"

#include <algorithm>

#include "runtime/base/class_info.h"
#include "runtime/ui/text_layout.h"

namespace runtime {
namespace {

/// Larger glyphs are magnified from this size.
constexpr float largestPixelSize = 256;

void RefreshTextsOf(Font& font) {
    for (Component* component : SceneObject::FindAllOfType(*Text::description)) {
        auto& text = static_cast<Text&>(*component);
        // A destroyed font no longer equals what `font()` returns, since that falls back to the
        // default, so in that case all texts are refreshed.
        if (font.IsDestroyed() || text.font().get() == &font) text.FontTextureChanged();
    }
}

// The variable exists only so that the subscription runs during static initialisation.
[[maybe_unused]] const bool followsFonts = (Font::textureRebuilt().Add(RefreshTextsOf), true);

/// A character's quad from the pen, in canvas units, and its place in the font's texture.
Font::Glyph ShapeOf(const StyledCharacter& character, Font& font, float pixelsPerUnit) {
    const float size = character.size;
    if (character.kind == StyledCharacter::Placeholder) {
        // Sinks the quad below the baseline by the font's share of descent: with ascent 8, descent
        // 2 and size 20 it reaches from -4 to 16.
        const float sunk = size * font.descent() / (font.ascent() + font.descent());
        return {{0, -sunk, size * character.width, size}};
    }
    if (character.kind != StyledCharacter::Glyph) return {};

    const float wanted = size * pixelsPerUnit;
    // A size of 200 at 2 pixels per unit wants 400 pixels but is drawn from 256, each texel then
    // covering 200 / 256 units. A size of 15 at 1.5 wants 22.5, takes 23 and keeps one texel to a
    // pixel.
    const float pixelSize = std::clamp(std::round(wanted), 1.0f, largestPixelSize);
    const auto [box, source] = font.GetGlyph(character.code, static_cast<int>(pixelSize), character.style);
    // One texel to a pixel is sharpest, and worth being up to half a pixel off the size.
    const float unit = std::abs(wanted - pixelSize) <= 0.5f ? 1 / pixelsPerUnit : size / pixelSize;
    return {{box.x * unit, box.y * unit, box.width * unit, box.height * unit}, source};
}

}  // namespace

const Description Text::description = Describe<Text, Graphic>("Runtime.Text")
                                          .Field("text", &Text::text, &Text::SetText)
                                          .Field("font", &Text::font, &Text::SetFont)
                                          .Field("fontSize", &Text::fontSize, &Text::SetFontSize)
                                          .Field("alignment", &Text::alignment, &Text::SetAlignment)
                                          .Field("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing)
                                          .Field("richText", &Text::richText, &Text::SetRichText)
                                          .Field("wraps", &Text::wraps, &Text::SetWraps)
                                          .Field("truncates", &Text::truncates, &Text::SetTruncates);

std::shared_ptr<Font> Text::font() const { return font_ && !font_->IsDestroyed() ? font_ : Font::Default(); }

// Ignores wrapping, because a wrapped width would depend on the very rectangle that may be sized
// from it.
float Text::preferredWidth() const { return LayOut(false).width(); }

// For wrapping text this depends on the current width, so the width has to be settled first.
float Text::preferredHeight() const { return LayOut(wraps_).height(); }

void Text::OnPopulateMesh(Mesh& mesh) {
    const std::shared_ptr<Font> typeface = font();
    const TextLayout layout = LayOut(wraps_);
    const Rect area = rectTransform().rect();
    const float pixelsPerUnit = canvas() ? canvas()->scaleFactor() : 1;
    // Rounds to whole pixels: at 2 pixels per unit, 10.3 becomes 10.5.
    const auto snapped = [&](float units) { return std::round(units * pixelsPerUnit) / pixelsPerUnit; };
    const auto isShown = [&](const TextLayout::Line& line) {
        // The small allowance keeps rounding from hiding a line in a rectangle of just the right
        // height.
        return !truncates_ || line.bottom <= area.height + 0.01f;
    };

    // All glyphs first, since the font's texture may grow on the way.
    std::vector<Font::Glyph> shapes(layout.characters.size());
    float height = 0;
    for (const TextLayout::Line& line : layout.lines) {
        // Characters from here on keep empty shapes. `height` stays at the bottom of the last line
        // shown, so alignment considers only what is visible.
        if (!isShown(line)) break;
        height = line.bottom;
        for (size_t i = line.begin; i < line.end; ++i)
            shapes[i] = ShapeOf(layout.characters[i], *typeface, pixelsPerUnit);
    }

    const Vector2 atlas = typeface->texture()->size();
    const Vector2 spare = SpareRoomBefore(alignment_);
    // With 100 units of room, 60 of text and a share of 0.5, the text starts 20 below the top.
    // Text that is too tall makes the difference negative and sticks out by the same share.
    const float top = area.max().y - (area.height - height) * spare.y;
    for (const TextLayout::Line& line : layout.lines) {
        // Lines that are cut off have their baseline held at the end of the visible text, so their
        // empty rectangles do not reach beyond it.
        Vector2 pen{area.x + (area.width - line.width) * spare.x, top - std::min(line.baseline, height)};
        for (size_t i = line.begin; i < line.end; ++i) {
            const auto& [box, source] = shapes[i];
            // A colour from markup replaces the text's own but is still multiplied by its alpha,
            // so fading the text fades marked parts too.
            const std::optional<Color>& marked = layout.characters[i].color;
            mesh.AddRect({snapped(pen.x) + box.x, snapped(pen.y) + box.y, box.width, box.height},
                         ToColor32(marked ? *marked * Color{1, 1, 1, color().a} : color()),
                         {source.x / atlas.x, source.y / atlas.y, source.width / atlas.x, source.height / atlas.y});
            // The pen itself is never rounded, so pixel snapping does not add up along a line.
            pen.x += layout.advances[i];
        }
    }
}

TextLayout Text::LayOut(bool wrapped) const {
    // An infinite limit means that width never forces a break.
    const float limit = wrapped ? rectTransform().size().x : std::numeric_limits<float>::infinity();
    const auto size = static_cast<float>(std::max(fontSize_, 0));
    return TextLayout(StyleCharacters(shownText(), size, richText_), *font(), limit, lineSpacing_);
}

}  // namespace runtime
