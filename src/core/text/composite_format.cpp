/*
 * Walks the format text from left to right, copying it and swapping each brace group that can be
 * read for its argument. FormatComposite finds a group, Fill picks the argument and pads it, and
 * InForm writes numbers in the requested form. A group that Fill gives up on is copied like
 * ordinary text.
 */
#include "core/text/composite_format.h"

#include <algorithm>
#include <optional>

#include <fmt/core.h>

#include "runtime/base/strings.h"

namespace {

using runtime::Value;

constexpr int widest = 100;

std::string InForm(const Value& value, std::string_view form) {
    if (form.empty() || (!value.integer() && !value.real())) return value.ToText();
    const std::optional<int> given = runtime::ParseInt32(form.substr(1));
    const int digits = std::clamp(given.value_or(0), 0, widest);
    if (form[0] == 'F' || form[0] == 'f') {
        // A bare F has no digit count and gets two decimals: 1.5 becomes 1.50.
        return fmt::format("{:.{}f}", value.real() ? *value.real() : *value.integer(), given ? digits : 2);
    }
    if (!value.integer()) return value.ToText();
    const int64_t number = *value.integer();
    // The unsigned cast shows a negative number as its two's complement: -1 gives sixteen F
    // digits.
    if (form[0] == 'X') return fmt::format("{:0{}X}", static_cast<uint64_t>(number), digits);
    if (form[0] == 'x') return fmt::format("{:0{}x}", static_cast<uint64_t>(number), digits);
    // The fill width counts the minus sign, hence the extra place: -5 with D3 becomes -005.
    return form[0] == 'D' || form[0] == 'd' ? fmt::format("{:0{}}", number, digits + (number < 0)) : value.ToText();
}

/// From what stands between the braces.
std::optional<std::string> Fill(std::string_view placeholder, const runtime::Values& arguments) {
    const size_t colon = std::min(placeholder.find(':'), placeholder.size());
    const std::vector<std::string> numbers = runtime::Split(placeholder.substr(0, colon), ",");
    const int index = runtime::ParseInt32(numbers.front()).value_or(-1);
    if (index < 0 || static_cast<size_t>(index) >= arguments.size()) return std::nullopt;

    // Without a colon the start is held to the end of the text, since substr throws past it.
    const std::string text = InForm(arguments[index], placeholder.substr(std::min(colon + 1, placeholder.size())));
    const int width = numbers.size() > 1 ? std::clamp(runtime::ParseInt32(numbers[1]).value_or(0), -widest, widest) : 0;
    return width < 0 ? fmt::format("{:<{}}", text, -width) : fmt::format("{:>{}}", text, width);
}

}  // namespace

std::string FormatComposite(const std::string& format, const runtime::Values& arguments) {
    if (arguments.empty()) return format;
    std::string result;
    for (std::string_view rest = format; !rest.empty();) {
        // The next brace of either kind decides: if it opens again, this one is plain text or half
        // of a doubled pair.
        const size_t close = rest.front() == '{' ? rest.find_first_of("{}", 1) : std::string_view::npos;
        const bool isPlaceholder = close != std::string_view::npos && rest[close] == '}';
        if (const auto filled = isPlaceholder ? Fill(rest.substr(1, close - 1), arguments) : std::nullopt) {
            result += *filled;
            rest.remove_prefix(close + 1);
        } else {
            result += rest.front();
            rest.remove_prefix(rest.starts_with("{{") || rest.starts_with("}}") ? 2 : 1);
        }
    }
    return result;
}
