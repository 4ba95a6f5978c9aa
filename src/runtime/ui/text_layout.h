#pragma once

#include "runtime/ui/rich_text.h"

namespace runtime {

/// Styled characters broken into lines. It goes by the font's unscaled measures, so it is the same on every screen.
class TextLayout {
public:
    struct Line {
        /// Its characters, with the line feed or the blanks that end it.
        size_t begin = 0, end = 0;
        /// Without those.
        float width = 0;
        /// Both measured down from the top of the text.
        float baseline = 0, bottom = 0;
    };

    /// Lines break at blanks and around Chinese characters, and inside a word only when that is wider than the limit.
    TextLayout(std::vector<StyledCharacter> styled, Font& font, float widthLimit, float lineSpacing);

    float width() const;
    float height() const { return lines.empty() ? 0 : lines.back().bottom; }

    std::vector<StyledCharacter> characters;
    /// How far each character moves the pen.
    std::vector<float> advances;
    std::vector<Line> lines;

private:
    size_t EndOfLine(size_t begin, float widthLimit) const;
};

}  // namespace runtime
