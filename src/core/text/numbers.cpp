/*
 * Reads numbers with from_chars and writes them with fmt. Plain rewrites accounting styles to a
 * leading sign, and Parse then reads strictly, failing when anything is left over. The lenient
 * functions are Plain followed by Parse.
 */
#include "core/text/numbers.h"

#include <charconv>
#include <cmath>

#include <fmt/core.h>

#include "runtime/base/strings.h"

namespace numbers {
namespace {

template <class T>
std::optional<T> Parse(std::string_view text) {
    text = runtime::Trim(text);
    const size_t lastComma = text.rfind(',');
    // Commas must come after the first character and before any point or exponent: 1,234.5 passes,
    // while ,5 and 1.5,0 are refused. Group sizes are not checked, so 1,2 reads as 12.
    if (lastComma != std::string_view::npos && (text.front() == ',' || lastComma > text.find_first_of(".eE")))
        return std::nullopt;
    // from_chars takes no leading plus. In +-5 it is kept, so that the parse fails.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    const std::string digits = runtime::ReplaceAll(text, ",", "");
    T number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

/// Without the currency sign, and with the sign in front.
std::string Plain(std::string_view text) {
    const std::string bare(runtime::Trim(runtime::ReplaceAll(text, "¤", "")));
    if (bare.starts_with('(') && bare.ends_with(')')) return "-" + bare.substr(1, bare.size() - 2);
    if (bare.ends_with('-') || bare.ends_with('+')) return bare.back() + bare.substr(0, bare.size() - 1);
    return bare;
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) { return Parse<double>(text); }

std::optional<double> ParseAnyDecimal(std::string_view text) { return Parse<double>(Plain(text)); }

std::optional<int64_t> ParseAnyWhole(std::string_view text) {
    const std::string plain = Plain(text);
    if (const std::optional<int64_t> exact = Parse<int64_t>(plain)) return exact;
    const std::optional<long double> number = Parse<long double>(plain);
    // Whole values in other spellings, such as 5.0 or 1e3, get this far. The cast is defined only
    // within the range of int64_t, hence the bound, and NaN drops out because it differs from
    // itself.
    if (!number || std::trunc(*number) != *number || std::abs(*number) >= 0x1p63L) return std::nullopt;
    return static_cast<int64_t>(*number);
}

std::string ToText(double number) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
    return runtime::ToUpper(fmt::format("{}", number));
}

}  // namespace numbers
