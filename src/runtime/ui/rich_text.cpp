/*
 * Splits a text into code points and gives each the size, style and colour of the tags open around
 * it. At each position the scanner looks for a bracketed stretch and offers it to the set of open
 * tags, which either takes it and changes state or refuses it. Accepted markup stays in the result
 * as hidden characters, so an index in the result is also an index into the code points. After a
 * refusal only the opening bracket is emitted as text, and scanning resumes right behind it.
 */
#include "runtime/ui/rich_text.h"

#include <charconv>
#include <map>

#include "runtime/base/strings.h"

namespace runtime {
namespace {

std::optional<Color> ParseColor(std::string_view written) {
    static const std::map<std::string, std::string> named = {
        {"black", "#000000"},  {"blue", "#0000FF"}, {"brown", "#A52A2A"}, {"cyan", "#00FFFF"},    {"gray", "#808080"},
        {"green", "#008000"},  {"grey", "#808080"}, {"lime", "#00FF00"},  {"magenta", "#FF00FF"}, {"orange", "#FFA500"},
        {"purple", "#800080"}, {"red", "#FF0000"},  {"white", "#FFFFFF"}, {"yellow", "#FFFF00"}};
    // Quotes and case are dropped before the lookup, so a quoted "Red" becomes red and then
    // #FF0000. What cannot be converted yields nothing, which leaves the tag as visible text.
    std::string text = ToLower(ReplaceAll(written, "\"", ""));
    if (named.contains(text)) text = named.at(text);
    Color color;
    return Coerce(Value(text), color) ? std::optional(color) : std::nullopt;
}

/// The number after `key` in a tag. A percentage is that share of `whole`.
std::optional<float> NumberAfter(std::string_view tag, std::string_view key, float whole) {
    constexpr float largest = 10'000;
    const size_t at = tag.find(key);
    if (at == tag.npos) return std::nullopt;
    float number = 0;
    // Accepts no space or plus sign before the number. Apart from a percent sign, whatever follows
    // is ignored, so 20px reads as 20.
    const auto [rest, error] = std::from_chars(tag.begin() + at + key.size(), tag.end(), number);
    if (error != std::errc()) return std::nullopt;
    if (rest != tag.end() && *rest == '%') number = number * whole / 100;
    // Checked after the percentage is applied. Both comparisons fail for a value that is not a
    // number, so that is refused as well.
    return number >= 0 && number <= largest ? std::optional(number) : std::nullopt;
}

StyledCharacter::Kind KindOf(char32_t code) {
    // Line feed and tab must be tested before the range of control characters that contains them.
    // A carriage return falls through to hidden, so a CR LF pair makes a single break.
    if (code == U'\n') return StyledCharacter::LineFeed;
    if (code == U' ' || code == U'\t' || code == U'\u3000') return StyledCharacter::Blank;
    const bool isInvisible = code < 0x20 || code == 0x7F || code == U'\u200B' || code == U'\uFEFF';
    return isInvisible ? StyledCharacter::Hidden : StyledCharacter::Glyph;
}

/// The tags that are open at a point of the text.
class OpenTags {
public:
    explicit OpenTags(float fontSize) : fontSize_(fontSize) {}

    // The innermost size and colour win, while bold and italic hold as long as at least one such
    // tag is open.
    StyledCharacter Style(char32_t code, StyledCharacter::Kind kind) const {
        return {code,
                kind,
                sizes_.empty() ? fontSize_ : sizes_.back(),
                {bold_ > 0, italic_ > 0},
                colors_.empty() ? std::nullopt : std::optional(colors_.back())};
    }

    /// Takes what stands between the brackets; false when that is not a tag.
    bool Apply(std::string_view tag) {
        if (tag.starts_with("color=")) return Open(colors_, ParseColor(tag.substr(tag.find('=') + 1)));
        // A percentage refers to the base size, not to the enclosing tag: with a base of 20, 50%
        // means 10 even inside a size of 40.
        if (tag.starts_with("size=")) return Open(sizes_, NumberAfter(tag, "=", fontSize_));
        if (tag == "/color") return Close(colors_);
        if (tag == "/size") return Close(sizes_);
        if (tag == "b" || tag == "/b") return Count(bold_, tag);
        if (tag == "i" || tag == "/i") return Count(italic_, tag);
        // An empty tag ends up here too, which `StyleCharacters` relies on where no bracketed
        // stretch was found.
        return false;
    }

private:
    template <class T>
    static bool Open(std::vector<T>& stack, std::optional<T> value) {
        if (value) stack.push_back(*value);
        return value.has_value();
    }
    // Each kind has its own stack, so tags of different kinds may close in any order.
    template <class T>
    static bool Close(std::vector<T>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }
    static bool Count(int& depth, std::string_view tag) {
        const int step = tag.starts_with('/') ? -1 : 1;
        if (depth + step < 0) return false;
        depth += step;
        return true;
    }

    float fontSize_;
    std::vector<float> sizes_;
    std::vector<Color> colors_;
    int bold_ = 0;
    int italic_ = 0;
};

/// The length of the bracketed stretch that the text begins with; 0 when there is none.
size_t BracketedLength(std::u32string_view text) {
    // Needs a non-empty text. A second opening bracket before the closing one disqualifies the
    // first, so in "<<b>" the tag is found one position later.
    const size_t end = text.front() == U'<' ? text.find_first_of(U"<>", 1) : text.npos;
    return end != text.npos && text[end] == U'>' ? end + 1 : 0;
}

}  // namespace

std::vector<StyledCharacter> StyleCharacters(std::string_view utf8, float fontSize, bool readMarkup) {
    const std::u32string text = ToCodePoints(utf8);
    std::vector<StyledCharacter> characters;
    characters.reserve(text.size());
    OpenTags tags(fontSize);
    // The number of results doubles as the read position. Each turn adds at least one, so the loop
    // ends and `rest` is never empty.
    while (characters.size() < text.size()) {
        const size_t start = characters.size();
        const std::u32string_view rest = std::u32string_view(text).substr(start);
        const size_t length = readMarkup ? BracketedLength(rest) : 0;
        const std::string tag = length ? ToUtf8(rest.substr(1, length - 2)) : "";
        // Tested before `Apply`, which does not know quads and would turn them into text.
        const bool isQuad = tag.starts_with("quad ");
        if (!isQuad && !tags.Apply(tag)) {
            characters.push_back(tags.Style(rest.front(), KindOf(rest.front())));
            continue;
        }
        for (const char32_t code : rest.substr(0, length))
            characters.push_back(tags.Style(code, StyledCharacter::Hidden));
        if (isQuad) {
            StyledCharacter& first = characters[start];
            first.kind = StyledCharacter::Placeholder;
            // The leading space keeps the key from matching the tail of a longer word. Without a
            // usable size, the one open at this point stays.
            first.size = NumberAfter(tag, " size=", fontSize).value_or(first.size);
            first.width = NumberAfter(tag, " width=", 1).value_or(1);
        }
    }
    return characters;
}

}  // namespace runtime
