#include "core/text/encodings.h"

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
    for (const char32_t c : characters) ascii += c < 0x80 ? static_cast<char>(c) : '?';
    return ascii;
}

}  // namespace

std::string ToGbk(std::string_view utf8) {
    const std::u32string codePoints = runtime::ToCodePoints(utf8);
    const auto* bytes = reinterpret_cast<const char*>(codePoints.data());
    return Convert({bytes, codePoints.size() * sizeof(char32_t)}, "WCHAR_T", "GBK", sizeof(char32_t));
}

std::string FromGbk(std::string_view gbk) { return Convert(std::string(gbk), "GBK", "UTF-8", 1); }

std::string ToAscii(std::string_view utf8) { return KeepAscii(runtime::ToCodePoints(utf8)); }

std::string FromAscii(std::string_view ascii) { return KeepAscii(ascii); }

}  // namespace encodings
