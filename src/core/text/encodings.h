#pragma once

#include <string>
#include <string_view>

/// Between the shell's UTF-8 and other encodings. What the other side cannot hold or mean becomes "?".
namespace encodings {

/// Code page 936.
std::string ToGbk(std::string_view utf8);
std::string FromGbk(std::string_view gbk);
/// One byte for each character.
std::string ToAscii(std::string_view utf8);
std::string FromAscii(std::string_view ascii);

/// An encoding that is chosen at run time.
enum class Encoding { Utf8, Utf16, Utf16BigEndian, Gbk, Ascii };

/// By a usual name such as "UTF-8" or "gb2312", in any case. Throws `std::invalid_argument` for an unknown one.
Encoding Named(std::string_view name);
std::string Encode(std::string_view utf8, Encoding encoding);

/// The content of a text file: UTF-16 begins with its byte-order mark, and without a mark it reads as UTF-8.
std::string ToFileContent(std::string_view utf8, Encoding encoding);
std::string FromFileContent(std::string_view bytes);

}  // namespace encodings
