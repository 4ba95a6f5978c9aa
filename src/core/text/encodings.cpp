/*
 * Converts between UTF-8 and GBK, ASCII or UTF-16. GBK goes through iconv in Convert, ASCII
 * through KeepAscii, and UTF-16 is put together byte by byte from its code units. Encode picks
 * among them by the value that Named returns, and the two file functions write or read the
 * byte-order mark on top.
 */
#include "core/text/encodings.h"

#include <stdexcept>
#include <system_error>

#include <iconv.h>

#include "runtime/base/scoped.h"
#include "runtime/base/strings.h"

namespace encodings {
namespace {

/// `unit` is how many bytes to pass over when the input cannot be converted.
std::string Convert(std::string input, const char* from, const char* to, size_t unit) {
    const iconv_t converter = ::iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) throw std::system_error(errno, std::generic_category(), to);
    const runtime::Finally close([converter] { ::iconv_close(converter); });

    // No conversion here grows a byte into more than three.
    std::string output(3 * input.size(), '\0');
    char* in = input.data();
    char* out = output.data();
    size_t inLeft = input.size();
    size_t outLeft = output.size();
    // iconv moves the pointers and counts itself, so after an error they stand at the input that
    // stopped it. One unit is passed over, a question mark takes its place, and the next round
    // goes on from there.
    while (::iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
        in += unit;
        inLeft -= unit;
        *out++ = '?';
        --outLeft;
    }
    output.resize(output.size() - outLeft);
    return output;
}

template <class Text>
std::string KeepAscii(const Text& characters) {
    std::string ascii;
    // A signed char from 0x80 up is negative and turns into a huge char32_t, so it fails the test
    // just as an unsigned one does.
    for (const char32_t c : characters) ascii += c < 0x80 ? static_cast<char>(c) : '?';
    return ascii;
}

std::string Utf16Bytes(std::string_view utf8, bool bigEndian) {
    std::string bytes;
    for (const char16_t unit : runtime::ToUtf16(utf8)) {
        const auto high = static_cast<char>(unit >> 8), low = static_cast<char>(unit);
        // U+0041 gives 41 00 in little-endian order and 00 41 in big-endian.
        bytes += {bigEndian ? high : low, bigEndian ? low : high};
    }
    return bytes;
}

}  // namespace

std::string ToGbk(std::string_view utf8) {
    const std::u32string codePoints = runtime::ToCodePoints(utf8);
    const auto* bytes = reinterpret_cast<const char*>(codePoints.data());
    // Hands over the code points as wchar_t, which relies on a four-byte wchar_t. With a unit of
    // four, a character that GBK lacks costs exactly one question mark.
    return Convert({bytes, codePoints.size() * sizeof(char32_t)}, "WCHAR_T", "GBK", sizeof(char32_t));
}

// With a unit of 1, the byte after a bad one gets its own try, as it may begin a valid character.
std::string FromGbk(std::string_view gbk) { return Convert(std::string(gbk), "GBK", "UTF-8", 1); }

std::string ToAscii(std::string_view utf8) { return KeepAscii(runtime::ToCodePoints(utf8)); }

std::string FromAscii(std::string_view ascii) { return KeepAscii(ascii); }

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
        // Only the given name is lowered, so the names in the table must be in lower case.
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
    // order: FF FE or FE FF.
    return Encode(marked ? "\uFEFF" : "", encoding) + Encode(utf8, encoding);
}

std::string FromFileContent(std::string_view bytes) {
    const bool bigEndian = bytes.starts_with("\xFE\xFF");
    if (!bigEndian && !bytes.starts_with("\xFF\xFE")) return std::string(runtime::WithoutByteOrderMark(bytes));
    std::u16string units;
    // Starts behind the two bytes of the mark; an odd byte at the end is dropped.
    for (size_t at = 2; at + 1 < bytes.size(); at += 2) {
        // The flag serves as an offset of 0 or 1: in little-endian text the high byte is the
        // second of its pair. The bytes are unsigned so that no sign bits spill into the unit.
        const unsigned char high = bytes[at + !bigEndian], low = bytes[at + bigEndian];
        units += static_cast<char16_t>(high << 8 | low);
    }
    return runtime::ToUtf8(units);
}

}  // namespace encodings
