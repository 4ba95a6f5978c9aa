/*
 * Converts, cuts and parses text held as UTF-8 bytes, keeping no state between calls. The
 * conversions from UTF-8 first repair their input with `ValidUtf8`, because the unchecked library
 * calls after it validate nothing. In the other direction, UTF-16 is paired up into code points
 * and then goes through the UTF-32 overload of `ToUtf8`, which replaces what cannot be encoded.
 * Parsers report bad input as an empty optional and do not throw for it.
 */
#include "runtime/base/strings.h"

#include <charconv>
#include <iterator>
#include <utility>

#include <utf8.h>

namespace runtime {
namespace {

constexpr char32_t replacementMark = 0xFFFD;

// Bytes of 0x80 and above fall outside both letter ranges, so multi-byte UTF-8 characters pass
// through whole.
std::string ShiftLetters(std::string_view text, char fromA, char toA) {
    std::string shifted(text);
    for (char& c : shifted) {
        if (c >= fromA && c < fromA + 26) c = static_cast<char>(c - fromA + toA);
    }
    return shifted;
}

std::string ValidUtf8(std::string_view text) {
    // The library throws on a sequence that the end cuts short; a further character makes that one more mark.
    const std::string ended = std::string(text) + '\n';
    std::string valid;
    utf8::replace_invalid(ended.begin(), ended.end(), std::back_inserter(valid));
    // Takes off the line break added above, which is valid by itself and so is still the last
    // byte.
    valid.pop_back();
    return valid;
}

bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

}  // namespace

std::string ToLower(std::string_view text) { return ShiftLetters(text, 'A', 'a'); }

std::string ToUpper(std::string_view text) { return ShiftLetters(text, 'a', 'A'); }

// The result points into the caller's text and lives no longer than that does. Once a first
// character is found, a last one must exist too, so the second search needs no check.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view space = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// An empty `from` leaves the text as it is, since `Split` then gives a single piece.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    return Join(Split(text, from), to);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at position 0 for ever, so it is ruled out before the
    // search. "a,,b" split at "," gives "a", "" and "b"; the rest after the last separator is
    // added below, even when empty.
    for (size_t at; !separator.empty() && (at = text.find(separator)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    for (const std::string& piece : pieces) {
        // Compares addresses, not contents, so a later piece equal to the first still gets its
        // separator.
        if (&piece != &pieces.front()) text += separator;
        text += piece;
    }
    return text;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    text = Trim(text);
    // `from_chars` takes a minus sign but no plus, so one plus is removed here. In "+-5" it stays,
    // so that the text is refused rather than read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Refuses empty text, numbers beyond 64 bits and anything left over, such as the "x" of "12x".
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::optional<int32_t> ParseInt32(std::string_view text) {
    const std::optional<int64_t> number = ParseInt64(text);
    if (!number || !std::in_range<int32_t>(*number)) return std::nullopt;
    return static_cast<int32_t>(*number);
}

std::string ToHex(std::string_view bytes) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text;
    // The bytes must be unsigned here: a negative `char` would give an index outside the digits.
    for (const unsigned char byte : bytes) text += {digits[byte >> 4], digits[byte & 15]};
    return text;
}

std::string EscapePathForUrl(std::string_view path) {
    constexpr std::string_view asTheyAre = "-._~!$&'()*+,;=:@/";
    std::string escaped;
    for (const char byte : path) {
        const bool isAlphanumeric =
            (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
        if (isAlphanumeric || asTheyAre.find(byte) != std::string_view::npos) {
            escaped += byte;
        } else {
            // Works byte by byte, so "é" becomes "%C3%A9". A "%" is escaped as well, so a path
            // that was already escaped gets escaped again: "%20" turns into "%2520".
            escaped += '%' + ToHex(std::string_view(&byte, 1));
        }
    }
    return escaped;
}

std::optional<std::string> FromHex(std::string_view digits) {
    if (digits.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (size_t at = 0; at < digits.size(); at += 2) {
        const char* pair = digits.data() + at;
        unsigned char byte = 0;
        // Checking where parsing stopped catches a bad second digit too: "4G" reads as 4 but stops
        // after one character. Two digits cannot overflow a byte.
        if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2) return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

std::u32string ToCodePoints(std::string_view text) {
    const std::string valid = ValidUtf8(text);
    std::u32string codePoints;
    utf8::unchecked::utf8to32(valid.begin(), valid.end(), std::back_inserter(codePoints));
    return codePoints;
}

std::string ToUtf8(std::u32string_view codePoints) {
    std::string text;
    for (const char32_t c : codePoints) {
        utf8::unchecked::append(c > 0x10FFFF || IsSurrogate(c) ? replacementMark : c, std::back_inserter(text));
    }
    return text;
}

std::u16string ToUtf16(std::string_view text) {
    const std::string valid = ValidUtf8(text);
    std::u16string units;
    utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
    return units;
}

std::string ToUtf8(std::u16string_view utf16) {
    std::u32string codePoints;
    for (const char32_t unit : utf16) {
        // A lead surrogate waits at the back of the list until the next unit shows whether it has
        // a partner. A combined code point is at least 0x10000, so it is never taken for a lead
        // again.
        const bool afterLead = !codePoints.empty() && IsSurrogate(codePoints.back()) && codePoints.back() < 0xDC00;
        if (afterLead && IsSurrogate(unit) && unit >= 0xDC00) {
            // Each half carries ten bits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            codePoints.back() = 0x10000 + ((codePoints.back() - 0xD800) << 10) + (unit - 0xDC00);
        } else {
            codePoints += unit;
        }
    }
    // Surrogates still without a partner become replacement marks in this call.
    return ToUtf8(codePoints);
}

}  // namespace runtime
