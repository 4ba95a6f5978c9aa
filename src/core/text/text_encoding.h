#pragma once

#include <string>
#include <string_view>

namespace encodings {

/// An encoding that is chosen at run time.
enum class Encoding { Utf8, Utf16, Utf16BigEndian, Gbk, Ascii };

/// By a usual name such as "UTF-8" or "gb2312", in any case. Throws `std::invalid_argument` for an unknown one.
Encoding Named(std::string_view name);
std::string Encode(std::string_view utf8, Encoding encoding);

/// The content of a text file: UTF-16 begins with its byte-order mark, and without a mark it reads as UTF-8.
std::string ToFileContent(std::string_view utf8, Encoding encoding);
std::string FromFileContent(std::string_view bytes);

}  // namespace encodings
