/*
 * Splits styled characters into lines and measures them. The constructor first works out how far
 * each character moves the pen, since EndOfLine adds up those advances. Each line then starts
 * where the one before ended, so the lines cover all characters in order without gaps.
 */
#include "runtime/ui/text_layout.h"

#include <algorithm>

namespace runtime {
namespace {

/// So that a text given exactly its preferred width does not wrap over a rounding error.
constexpr float tolerance = 0.01f;

bool IsVisible(const StyledCharacter& character) {
    return character.kind == StyledCharacter::Glyph || character.kind == StyledCharacter::Placeholder;
}

float AdvanceOf(const StyledCharacter& character, Font& font) {
    if (character.kind == StyledCharacter::Placeholder) return character.size * character.width;
    if (character.kind == StyledCharacter::Hidden || character.kind == StyledCharacter::LineFeed) return 0;
    if (character.code == U'\t') return 4 * character.size * font.Advance(U' ');
    constexpr float boldening = 1.0f / 24;
    // Advances are per unit of size, so at size 48 bold moves the pen 2 further.
    return character.size * (font.Advance(character.code) + (character.style.bold ? boldening : 0));
}

bool MayBreakBetween(const StyledCharacter& before, const StyledCharacter& after) {
    constexpr std::u32string_view opening = U"([{（【《「『“‘";
    constexpr std::u32string_view closing = U")]},.;:!?%）】》」』”’，。、；：！？…";
    // Tested before the marks, so after a blank even a closing mark may start a line.
    if (before.kind == StyledCharacter::Blank) return true;
    if (opening.find(before.code) != opening.npos || closing.find(after.code) != closing.npos) return false;
    const auto standsAlone = [](const StyledCharacter& character) {
        return character.code >= 0x2E80 || character.kind == StyledCharacter::Placeholder;
    };
    return before.code == U'-' || standsAlone(before) || standsAlone(after);
}

}  // namespace

TextLayout::TextLayout(std::vector<StyledCharacter> styled, Font& font, float widthLimit, float lineSpacing)
    : characters(std::move(styled)) {
    for (const StyledCharacter& character : characters) advances.push_back(AdvanceOf(character, font));

    float top = 0;
    for (size_t begin = 0; begin < characters.size(); begin = lines.back().end) {
        Line line{begin, EndOfLine(begin, widthLimit)};
        float pen = 0, size = 0;
        for (size_t i = begin; i < line.end; ++i) {
            pen += advances[i];
            if (IsVisible(characters[i])) line.width = pen;
            if (characters[i].kind != StyledCharacter::Hidden) size = std::max(size, characters[i].size);
        }
        // At size 20, with ascent 0.9 and descent 0.3, the first baseline is at 18 and the bottom
        // at 24; a spacing of 1.5 starts the next line at 36. The bottom itself is not scaled, so
        // spacing adds nothing below the last line.
        line.baseline = top + size * font.ascent();
        line.bottom = line.baseline + size * font.descent();
        top += (line.bottom - top) * lineSpacing;
        lines.push_back(line);
    }
}

float TextLayout::width() const { return lines.empty() ? 0 : std::ranges::max(lines, {}, &Line::width).width; }

// With advances of 1 and a limit of 4, "ab cd" overruns at d and breaks before c, while "abcde"
// offers no break and is cut before e. The limit is tested only once a previous character exists,
// so a line takes at least one and the constructor's loop moves on.
size_t TextLayout::EndOfLine(size_t begin, float widthLimit) const {
    const StyledCharacter* previous = nullptr;
    std::optional<size_t> lastBreak;
    float pen = 0;
    for (size_t i = begin; i < characters.size(); ++i) {
        const StyledCharacter& character = characters[i];
        if (character.kind == StyledCharacter::LineFeed) return i + 1;
        if (character.kind == StyledCharacter::Hidden) continue;
        pen += advances[i];
        if (previous && IsVisible(character)) {
            if (MayBreakBetween(*previous, character)) lastBreak = i;
            if (pen > widthLimit + tolerance) return lastBreak.value_or(i);
        }
        previous = &character;
    }
    return characters.size();
}

}  // namespace runtime
