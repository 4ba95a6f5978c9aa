#pragma once

#include <optional>
#include <string>

/// Where a span lies in its text. Positions count characters from 0.
struct SpanStyleNormal {
    SpanStyleNormal();

    bool bHas = false;
    /// Of the opening "<"; -1 when the text was searched in vain.
    int nStartIndex = 0;
    /// Of the last character of "</span>", or of the text when the span is not closed.
    int nEndIndex = 0;
    /// The difference of the two, so one less than the span's characters.
    int nLength = 0;
    /// Between the tags; nothing when the span is empty or not closed.
    std::optional<std::string> sAffect;
};

struct SpanStyleColor : SpanStyleNormal {
    SpanStyleColor();

    /// "RRGGBB"; nothing unless the span gives three components.
    std::optional<std::string> sColor;
};

/// Reads `<span style="color:(r,g,b)">` markup, and turns it into rich-text colour tags.
class StringHelper {
public:
    static constexpr const char* c_sStyleColor = "color";
    static constexpr const char* c_sStyleVip = "VIP";
    static constexpr const char* c_sStyleMoney = "Money";
    static inline std::string s_sColorStr = "<color=#XXX>YYY</color>";

    /// Spans without a colour lose their tags, and one that is not closed loses its text. A malformed span ends
    /// the conversion, leaving the rest as it is.
    static std::string FilterColorMsg(const std::string& sMsg);
    static bool HasSpanStyle(const std::string& sOriString, const std::string& sStyleName);
    static std::string CombineColor(const std::string& sColor, const std::string& sAffect);

    /// Each reads the first span of its style. A colour component that is no whole number throws.
    static SpanStyleColor ParsingSpanStyleColor(const std::string& sOriString);
    static SpanStyleNormal ParsingSpanStyleNormal(const std::string& sOriString, const std::string& sStyleName);
};

/// Turns spans with "color:(r,g,b)" into colour tags and takes other spans' tags away; both `FilterColorMsg` give
/// this. A colour component that is no whole number is logged, and the spans from it on stay as they are.
std::string ConvertColourSpans(const std::string& text);
