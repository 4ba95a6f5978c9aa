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

}  // namespace encodings
