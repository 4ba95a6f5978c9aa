#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/loop/time.h"

namespace runtime {

/// A date and a time of day as a wall clock shows them, with no zone, in the years 1 to 9999.
/// Whatever would lead outside those years throws `std::out_of_range`.
class DateTime {
public:
    static constexpr int64_t ticksPerSecond = LocalTime::ticksPerSecond;
    static constexpr int64_t ticksPerMillisecond = ticksPerSecond / 1000;
    static constexpr int64_t ticksPerDay = 86'400 * ticksPerSecond;

    /// 0001-01-01 00:00, from which ticks count.
    DateTime() = default;
    static DateTime FromTicks(int64_t ticks);
    /// Throws for a day or a time that does not exist.
    static DateTime Of(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    /// These two are in the device's time zone.
    static DateTime FromUnixTicks(int64_t ticks);
    static DateTime Now() { return FromUnixTicks(Time::unixTicks()); }

    /// Reads a date (year first, or month/day/year), a time, or both. A time alone falls on `defaultDate`, and one
    /// that names its zone is converted to the device's.
    static std::optional<DateTime> Parse(std::string_view text, DateTime defaultDate);
    /// Fills in "yyyy", "MM", "dd", "HH", "mm" and "ss".
    std::string Format(std::string_view pattern) const;

    int64_t ticks() const { return ticks_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>(timeOfDay() / ticksPerSecond / 3600); }
    int minute() const { return static_cast<int>(timeOfDay() / ticksPerSecond / 60 % 60); }
    int second() const { return static_cast<int>(timeOfDay() / ticksPerSecond % 60); }
    /// Monday is 1 and Sunday 7.
    int weekday() const { return static_cast<int>(ticks_ / ticksPerDay % 7) + 1; }
    /// The midnight that began this day, and the ticks since then.
    DateTime date() const { return FromTicks(ticks_ - timeOfDay()); }
    int64_t timeOfDay() const { return ticks_ % ticksPerDay; }

    DateTime AddMilliseconds(int64_t count) const { return Add(count, ticksPerMillisecond); }
    DateTime AddSeconds(int64_t count) const { return Add(count, ticksPerSecond); }
    DateTime AddDays(int64_t count) const { return Add(count, ticksPerDay); }
    /// A 29th of February that the year lacks becomes the 28th.
    DateTime AddYears(int count) const;

    auto operator<=>(const DateTime&) const = default;
    /// In ticks.
    int64_t operator-(DateTime earlier) const { return ticks_ - earlier.ticks_; }

private:
    DateTime Add(int64_t count, int64_t unit) const;

    int64_t ticks_ = 0;
};

}  // namespace runtime
