#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

/// These two change ASCII letters only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
std::string_view Trim(std::string_view text);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
/// Keeps empty pieces, so there is always at least one.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
std::string_view WithoutByteOrderMark(std::string_view text);

/// A decimal whole number, with an optional sign and white space around it.
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<int32_t> ParseInt32(std::string_view text);

/// Two upper-case digits a byte.
std::string ToHex(std::string_view bytes);
/// Nothing unless the text is whole pairs of hexadecimal digits.
std::optional<std::string> FromHex(std::string_view digits);
/// Escapes as %XX every byte that may not stand as it is in the path of an address, or that would end the path
/// there, such as "#", "?", "%" and spaces. "/" stays a separator.
std::string EscapePathForUrl(std::string_view path);

/// Invalid UTF-8 reads as the replacement mark U+FFFD.
std::u32string ToCodePoints(std::string_view utf8);
std::string ToUtf8(std::u32string_view codePoints);
std::u16string ToUtf16(std::string_view utf8);
/// A lone surrogate reads as the replacement mark.
std::string ToUtf8(std::u16string_view utf16);

}  // namespace runtime
