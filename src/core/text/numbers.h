#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Numbers in stored texts. The device's language plays no part.
namespace numbers {

/// With white space around it, a sign, thousands commas, a point and an exponent.
std::optional<double> ParseDecimal(std::string_view text);
/// These two also take a trailing sign, parentheses for a minus, and the currency sign "¤".
std::optional<double> ParseAnyDecimal(std::string_view text);
std::optional<int64_t> ParseAnyWhole(std::string_view text);

/// The shortest text that reads back as the same number.
std::string ToText(double number);

}  // namespace numbers
