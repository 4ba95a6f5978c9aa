/*
 * Converts UTF-8 text to an encoding chosen at run time, and turns the bytes of a text file back
 * into UTF-8. A name is resolved to an enum value, and that value selects the converter. Writing
 * puts a byte-order mark before either UTF-16 form, and reading goes by that mark alone.
 */
#include "core/text/text_encoding.h"

#include <stdexcept>

#include "core/text/encodings.h"
#include "runtime/base/strings.h"

namespace encodings {
namespace {

// Splits every 16-bit unit into two bytes: U+4E2D becomes 2D 4E in little-endian order and 4E 2D
// in big-endian.
std::string Utf16Bytes(std::string_view utf8, bool bigEndian) {
    std::string bytes;
    for (const char16_t unit : runtime::ToUtf16(utf8)) {
        const auto high = static_cast<char>(unit >> 8), low = static_cast<char>(unit);
        bytes += {bigEndian ? high : low, bigEndian ? low : high};
    }
    return bytes;
}

}  // namespace

Encoding Named(std::string_view name) {
    using enum Encoding;
    constexpr std::pair<std::string_view, Encoding> names[] = {{"utf-8", Utf8},
                                                               {"utf8", Utf8},
                                                               {"utf-16", Utf16},
                                                               {"utf-16le", Utf16},
                                                               {"unicode", Utf16},
                                                               {"gbk", Gbk},
                                                               {"gb2312", Gbk},
                                                               {"cp936", Gbk},
                                                               {"ascii", Ascii},
                                                               {"us-ascii", Ascii},
                                                               {"utf-16be", Utf16BigEndian}};
    for (const auto& [known, encoding] : names) {
        // Only the argument is folded, so the names in the table must stay in lower case.
        if (known == runtime::ToLower(name)) return encoding;
    }
    throw std::invalid_argument("'" + std::string(name) + "' is not a known encoding");
}

std::string Encode(std::string_view utf8, Encoding encoding) {
    switch (encoding) {
        case Encoding::Utf16: return Utf16Bytes(utf8, false);
        case Encoding::Utf16BigEndian: return Utf16Bytes(utf8, true);
        case Encoding::Gbk: return ToGbk(utf8);
        case Encoding::Ascii: return ToAscii(utf8);
        default: return std::string(utf8);
    }
}

std::string ToFileContent(std::string_view utf8, Encoding encoding) {
    const bool marked = encoding == Encoding::Utf16 || encoding == Encoding::Utf16BigEndian;
    // The mark goes through the same encoder as the text, so its bytes come out in the matching
    // order, FF FE or FE FF, which is what `FromFileContent` looks for. Empty UTF-16 text still
    // yields the mark.
    return Encode(marked ? "\uFEFF" : "", encoding) + Encode(utf8, encoding);
}

std::string FromFileContent(std::string_view bytes) {
    const bool bigEndian = bytes.starts_with("\xFE\xFF");
    if (!bigEndian && !bytes.starts_with("\xFF\xFE")) return std::string(runtime::WithoutByteOrderMark(bytes));
    std::u16string units;
    // Starts past the mark. An odd byte at the end has no partner and is dropped.
    for (size_t at = 2; at + 1 < bytes.size(); at += 2) {
        // The flag serves as an offset of 0 or 1: in little-endian the high byte is the second of
        // the pair. `unsigned char` keeps a byte such as 0xFF from sign-extending over the other
        // half.
        const unsigned char high = bytes[at + !bigEndian], low = bytes[at + bigEndian];
        units += static_cast<char16_t>(high << 8 | low);
    }
    return runtime::ToUtf8(units);
}

}  // namespace encodings
