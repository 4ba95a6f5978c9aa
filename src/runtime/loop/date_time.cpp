#include "runtime/loop/date_time.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include <fmt/core.h>
#include <re2/re2.h>

#include "runtime/base/strings.h"

namespace runtime {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days firstDay = chrono::year(1) / 1 / 1;
constexpr int64_t endOfTicks =
    (chrono::sys_days(chrono::year(10'000) / 1 / 1) - firstDay).count() * DateTime::ticksPerDay;

void RequireInRange(bool inRange) {
    if (!inRange) throw std::out_of_range("there is no such date or time");
}

bool Within(int64_t number, int64_t lowest, int64_t highest) { return number >= lowest && number <= highest; }

chrono::year_month_day CalendarDay(int64_t ticks) { return firstDay + chrono::days(ticks / DateTime::ticksPerDay); }

int NumberOrZero(const std::string& digits) { return ParseInt32(digits).value_or(0); }

/// Takes a date off the front of the text, if one is there.
std::optional<DateTime> ConsumeDate(re2::StringPiece& text) {
    static const RE2 yearFirst(R"((\d{4})\s*[-/.年]\s*(\d\d?)\s*[-/.月]\s*(\d\d?)(?:\s*日|T|\b))");
    static const RE2 yearLast(R"((\d\d?)\s*[-/.]\s*(\d\d?)\s*[-/.]\s*(\d{4})\b)");
    int year = 0, month = 0, day = 0;
    if (RE2::Consume(&text, yearFirst, &year, &month, &day) || RE2::Consume(&text, yearLast, &month, &day, &year))
        return DateTime::Of(year, month, day);
    return std::nullopt;
}

std::optional<DateTime> WithTime(DateTime date, re2::StringPiece text) {
    static const RE2 time(R"((?i)\s*(\d\d?)\s*:\s*(\d\d?)(?:\s*:\s*(\d\d?)(?:\.(\d+))?)?\s*(?:([ap])m)?)"
                          R"(\s*(z|([-+]\d\d):?([0-5]\d))?)");
    int hour = 0, minute = 0;
    std::string second, fraction, half, zone, zoneHours, zoneMinutes;
    if (!RE2::FullMatch(text, time, &hour, &minute, &second, &fraction, &half, &zone, &zoneHours, &zoneMinutes))
        return std::nullopt;
    if (!half.empty()) {
        if (hour > 12) return std::nullopt;
        hour = hour % 12 + (ToLower(half) == "p" ? 12 : 0);
    }
    fraction.resize(7, '0');
    const DateTime whole = DateTime::Of(date.year(), date.month(), date.day(), hour, minute, NumberOrZero(second));
    const DateTime written = DateTime::FromTicks(whole.ticks() + NumberOrZero(fraction));
    if (zone.empty()) return written;

    const int minutesEast = 60 * NumberOrZero(zoneHours) + (zone.starts_with('-') ? -1 : 1) * NumberOrZero(zoneMinutes);
    return DateTime::FromUnixTicks(written.AddSeconds(-60 * minutesEast) - DateTime::Of(1970, 1, 1));
}

}  // namespace

DateTime DateTime::FromTicks(int64_t ticks) {
    RequireInRange(Within(ticks, 0, endOfTicks - 1));
    DateTime moment;
    moment.ticks_ = ticks;
    return moment;
}

DateTime DateTime::Of(int year, int month, int day, int hour, int minute, int second) {
    const chrono::year_month_day date = chrono::year(year) / month / day;
    RequireInRange(Within(year, 1, 9999) && Within(month, 1, 12) && Within(day, 1, 31) && date.ok());
    RequireInRange(Within(hour, 0, 23) && Within(minute, 0, 59) && Within(second, 0, 59));
    return DateTime()
        .AddDays((chrono::sys_days(date) - firstDay).count())
        .AddSeconds(3600 * hour + 60 * minute + second);
}

DateTime DateTime::FromUnixTicks(int64_t ticks) {
    static const DateTime unixEpoch = Of(1970, 1, 1);
    return unixEpoch.AddSeconds(LocalTime::FromUnixTicks(ticks).utcOffset).Add(ticks, 1);
}

std::optional<DateTime> DateTime::Parse(std::string_view text, DateTime defaultDate) {
    text = Trim(text);
    re2::StringPiece rest(text.data(), text.size());
    try {
        const std::optional<DateTime> date = ConsumeDate(rest);
        return rest.empty() ? date : WithTime(date.value_or(defaultDate), rest);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

std::string DateTime::Format(std::string_view pattern) const {
    const std::pair<std::string_view, int> fields[] = {{"yyyy", year()}, {"MM", month()},  {"dd", day()},
                                                       {"HH", hour()},   {"mm", minute()}, {"ss", second()}};
    std::string text(pattern);
    for (const auto& [mark, number] : fields) text = ReplaceAll(text, mark, fmt::format("{:0{}}", number, mark.size()));
    return text;
}

int DateTime::year() const { return static_cast<int>(CalendarDay(ticks_).year()); }

int DateTime::month() const { return static_cast<int>(static_cast<unsigned>(CalendarDay(ticks_).month())); }

int DateTime::day() const { return static_cast<int>(static_cast<unsigned>(CalendarDay(ticks_).day())); }

DateTime DateTime::AddYears(int count) const {
    RequireInRange(Within(count, -9999, 9999));
    const bool dayExists = (CalendarDay(ticks_) + chrono::years(count)).ok();
    return Of(year() + count, month(), dayExists ? day() : 28).Add(timeOfDay(), 1);
}

DateTime DateTime::Add(int64_t count, int64_t unit) const {
    RequireInRange(Within(count, -endOfTicks / unit, endOfTicks / unit));
    return FromTicks(ticks_ + count * unit);
}

}  // namespace runtime
