/*
 * Finds styled spans by plain text search, without a real markup parser. ConvertColourSpans
 * rewrites the first span again and again until ConvertFirstSpan finds none or meets one it cannot
 * read. The parsing methods change nothing and report the first span of a style through FirstSpan.
 * Searching works on byte offsets, which CharactersIn turns into character positions for the
 * results.
 */
#include "core/text/string_helper.h"

#include <fmt/core.h>

#include "core/logging/debugger.h"
#include "runtime/base/strings.h"
#include "script/override.h"

namespace {

using Text = std::optional<std::string>;

constexpr size_t none = std::string::npos;
constexpr std::string_view closingTag = "</span>";

// Has no closing quote, so it matches as a prefix: the style may go on with a value, and a longer
// style name that begins alike matches too.
std::string OpeningOf(const std::string& style) { return "<span style=\"" + style; }

int CharactersIn(std::string_view text) { return static_cast<int>(runtime::ToCodePoints(text).size()); }

/// Of the components from `begin` up to the next ")". Nothing unless there are three.
Text HexColor(std::string_view text, size_t begin) {
    const size_t end = text.find(')', begin);
    if (end == none) return std::nullopt;
    const std::vector<std::string> components = runtime::Split(text.substr(begin, end - begin), ",");
    if (components.size() != 3) return std::nullopt;
    std::string digits;
    for (const std::string& component : components) {
        const std::optional<int> number = runtime::ParseInt32(component);
        if (!number) throw std::invalid_argument("'" + component + "' is not a whole number");
        // Two digits at least, so 255,128,0 gives FF8000 and a 5 gives 05.
        digits += fmt::format("{:02X}", static_cast<uint32_t>(*number));
    }
    return digits;
}

/// False when there is no span, or the first is malformed.
bool ConvertFirstSpan(std::string& text) {
    const size_t start = text.find("<span");
    // When no span was found, start is npos, and a search from there finds nothing either, so one
    // test covers both cases.
    const size_t end = text.find('>', start);
    if (end == none) return false;
    const std::string tag = text.substr(start, end + 1 - start);

    constexpr std::string_view colorMark = "color:(";
    std::string opening, closing;
    if (const size_t mark = tag.find(colorMark); mark != none) {
        const Text color = HexColor(tag, mark + colorMark.size());
        if (!color) return false;
        opening = "<color=#" + *color + ">";
        closing = "</color>";
    }
    const size_t close = text.find(closingTag, end);
    // The far end is edited before the opening tag, because a change there leaves start and the
    // tag's length valid. Each successful pass removes one opening tag, which is what ends the
    // caller's loop.
    close == none ? text.erase(end + 1) : text.replace(close, closingTag.size(), closing);
    text.replace(start, tag.size(), opening);
    return true;
}

SpanStyleNormal FirstSpan(const std::string& text, const std::string& style) {
    constexpr int longestWithoutSpan = 11;
    SpanStyleNormal span;
    // A text this short is not searched and keeps the default start of 0, whereas a search in vain
    // sets -1.
    if (CharactersIn(text) <= longestWithoutSpan) return span;
    const size_t start = text.find(OpeningOf(style));
    span.bHas = start != none;
    span.nStartIndex = span.bHas ? CharactersIn(text.substr(0, start)) : -1;
    if (!span.bHas) return span;

    const size_t close = text.find(closingTag, start);
    span.nEndIndex = CharactersIn(close == none ? text : text.substr(0, close + closingTag.size())) - 1;
    // A span from character 3 to character 40 gets the length 37.
    span.nLength = span.nEndIndex - span.nStartIndex;
    const size_t inner = text.find('>', start) + 1;
    // If the opening tag lacks its own bracket, the one found belongs to the closing tag and inner
    // lies beyond close. The comparison keeps that case, and an empty span, from yielding text.
    if (close != none && inner < close) span.sAffect = text.substr(inner, close - inner);
    return span;
}

}  // namespace

std::string ConvertColourSpans(const std::string& text) {
    std::string result = text;
    try {
        while (ConvertFirstSpan(result)) continue;
    } catch (const std::exception& error) {
        // A bad component throws before its span is touched, so result still holds the spans
        // converted so far.
        Debugger::LogError("Error in FilterMsg:" + runtime::FullTextOf(error));
    }
    return result;
}

SpanStyleNormal::SpanStyleNormal() { OVERRIDABLE_NEW(SpanStyleNormal); }

SpanStyleColor::SpanStyleColor() { OVERRIDABLE_NEW(SpanStyleColor); }

std::string StringHelper::FilterColorMsg(const std::string& sMsg) {
    OVERRIDABLE_STATIC(FilterColorMsg, sMsg);
    return ConvertColourSpans(sMsg);
}

bool StringHelper::HasSpanStyle(const std::string& sOriString, const std::string& sStyleName) {
    OVERRIDABLE_STATIC(HasSpanStyle, sOriString, sStyleName);
    return runtime::Contains(sOriString, OpeningOf(sStyleName));
}

std::string StringHelper::CombineColor(const std::string& sColor, const std::string& sAffect) {
    OVERRIDABLE_STATIC(CombineColor, sColor, sAffect);
    // The colour goes in first, so an XXX inside sAffect is left alone.
    return runtime::ReplaceAll(runtime::ReplaceAll(s_sColorStr, "XXX", sColor), "YYY", sAffect);
}

SpanStyleColor StringHelper::ParsingSpanStyleColor(const std::string& sOriString) {
    OVERRIDABLE_STATIC(ParsingSpanStyleColor, sOriString);
    SpanStyleColor span;
    static_cast<SpanStyleNormal&>(span) = FirstSpan(sOriString, c_sStyleColor);
    const size_t start = sOriString.find(OpeningOf(c_sStyleColor));
    const size_t bracket = sOriString.find('(', start);
    // Asks for at least two characters between the brackets before reading. With no closing
    // bracket the search gives npos, which passes, and HexColor then returns nothing. Its
    // exception for a bad number is not caught here, unlike in ConvertColourSpans.
    if (bracket != none && bracket + 3 <= sOriString.find(')', start)) span.sColor = HexColor(sOriString, bracket + 1);
    return span;
}

SpanStyleNormal StringHelper::ParsingSpanStyleNormal(const std::string& sOriString, const std::string& sStyleName) {
    OVERRIDABLE_STATIC(ParsingSpanStyleNormal, sOriString, sStyleName);
    return FirstSpan(sOriString, sStyleName);
}
