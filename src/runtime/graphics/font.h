#pragma once

#include "runtime/base/event.h"
#include "runtime/graphics/texture.h"

namespace runtime {

/// A typeface, and a texture of the glyphs that have been asked for. ".ttf", ".ttc" and ".otf" files load as one.
/// A character that it lacks is shown as a replacement mark.
class Font final : public Asset {
public:
    static const Description description;

    struct Style {
        bool bold = false;
        bool italic = false;
    };
    /// In pixels: where it lies from the pen on the baseline, and where in the texture.
    struct Glyph {
        Rect box;
        Rect source;
    };

    /// The built-in resource "Fonts/Default", or else a blank font.
    static std::shared_ptr<Font> Default();
    /// Raised when a font has a new texture, which puts all texture coordinates into the old one out of date.
    static Event<Font&>& textureRebuilt();

    /// A blank font: it has plausible measures and draws nothing.
    Font();
    /// Throws when the bytes are not a scalable font.
    explicit Font(std::string bytes);
    ~Font() override;

    /// As fractions of the font size. The descent is positive.
    float ascent() const;
    float descent() const;
    float Advance(char32_t character);

    /// Draws the glyph into the texture, unless it is there. The texture's corner (0, 0) is always clear.
    Glyph GetGlyph(char32_t character, int pixelSize, Style style);
    const std::shared_ptr<Texture>& texture() const;

private:
    class Face;
    class Atlas;

    void Release() override;

    std::unique_ptr<Face> face_;
    std::unique_ptr<Atlas> atlas_;
};

}  // namespace runtime
