#pragma once

#include <optional>
#include <vector>

#include "runtime/graphics/font.h"

namespace runtime {

/// One code point of a text, with what the markup around it says.
struct StyledCharacter {
    enum Kind {
        Glyph,
        Blank,
        LineFeed,
        Hidden,       ///< Markup, or a control character.
        Placeholder,  ///< The first character of a quad tag.
    };

    char32_t code = 0;
    Kind kind = Glyph;
    float size = 0;
    Font::Style style;
    std::optional<Color> color;
    /// Of a placeholder, as a factor on its size.
    float width = 1;
};

/// Gives one item for each code point. A tag that is unknown, malformed or closes nothing is ordinary text.
std::vector<StyledCharacter> StyleCharacters(std::string_view utf8, float fontSize, bool readMarkup);

}  // namespace runtime
