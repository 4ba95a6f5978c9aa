/*
 * Converts between wall-clock dates, stamps in seconds or milliseconds and display texts, and
 * answers questions about the present, such as whether a date has passed or how long it is to
 * midnight. The conversions between dates and stamps all measure from one local epoch, so that
 * they agree with each other. No state is kept between calls. Where a conversion can throw, one
 * helper logs the failure and passes it on, while another turns it into a zero or false answer.
 */
#include "core/time/time_util.h"

#include <cmath>

#include <fmt/core.h>

#include "core/logging/debugger.h"
#include "script/override.h"

using runtime::DateTime;
using runtime::LocalTime;

namespace {

// In a zone that was eight hours ahead of UTC at the time, this is 08:00 on 1 January 1970.
DateTime LocalEpoch() { return DateTime::FromUnixTicks(0); }

template <class Conversion>
auto LoggingFailure(const char* operation, const Conversion& conversion) {
    try {
        return conversion();
    } catch (const std::exception& error) {
        Debugger::LogError(fmt::format("{}{}:{}", TimeUtil::TAG, operation, runtime::FullTextOf(error)));
        // A bare `throw` passes on the same exception with its type intact, so callers and
        // `ZeroOnFailure` can still catch it.
        throw;
    }
}

template <class Question>
auto ZeroOnFailure(const Question& question) -> decltype(question()) {
    try {
        return question();
    } catch (const std::exception&) {
        // The empty value of whatever the question returns: 0 for a stamp, false for a yes or no.
        return {};
    }
}

std::string TwoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

}  // namespace

DateTime TimeUtil::GetNowSystemDate() {
    OVERRIDABLE_STATIC(GetNowSystemDate);
    return DateTime::Now();
}

int64_t TimeUtil::GetTimeStamp() {
    OVERRIDABLE_STATIC(GetTimeStamp);
    // Divides in floating point so that there is a fraction to round: 1.6 seconds gives 2, where
    // integer division would give 1.
    return std::llrint(static_cast<long double>(runtime::Time::unixTicks()) / DateTime::ticksPerSecond);
}

int64_t TimeUtil::DateTimeToTimeStamp(DateTime dateTime) {
    OVERRIDABLE_STATIC(DateTimeToTimeStamp, dateTime);
    // Cuts off the part of a second, so 1.9 seconds after the epoch gives 1.
    return (dateTime - LocalEpoch()) / DateTime::ticksPerSecond;
}

int64_t TimeUtil::DateTimeToTimeStampTo13(DateTime dateTime) {
    OVERRIDABLE_STATIC(DateTimeToTimeStampTo13, dateTime);
    return (dateTime - LocalEpoch()) / DateTime::ticksPerMillisecond;
}

DateTime TimeUtil::TimeStampToDateTime(int64_t seconds) {
    OVERRIDABLE_STATIC(TimeStampToDateTime, seconds);
    return LoggingFailure("TimeStampToDateTime", [&] { return LocalEpoch().AddSeconds(seconds); });
}

DateTime TimeUtil::LongToDateTime(int64_t lTrick) {
    OVERRIDABLE_STATIC(LongToDateTime, lTrick);
    return DateTime::FromTicks(lTrick);
}

DateTime TimeUtil::StringToDateTime(const std::string& text) {
    OVERRIDABLE_STATIC(StringToDateTime, text);
    if (const std::optional<DateTime> parsed = DateTime::Parse(text, GetNowSystemDate())) return *parsed;
    throw std::invalid_argument("'" + text + "' is not a date");
}

int64_t TimeUtil::StringDataToTimeStamp(const std::string& text) {
    OVERRIDABLE_STATIC(StringDataToTimeStamp, text);
    // A result of 0 can also be the epoch itself, so callers can't tell it from an unreadable
    // text.
    return ZeroOnFailure([&] { return DateTimeToTimeStamp(StringToDateTime(text)); });
}

std::string TimeUtil::TimeStampToStringData(int64_t seconds) {
    OVERRIDABLE_STATIC(TimeStampToStringData, seconds);
    return TimeStampToDateTime(seconds).Format("yyyy年MM月dd日 HH:mm");
}

std::string TimeUtil::TimeStampToStringDataNoYYAndHH(int64_t seconds) {
    OVERRIDABLE_STATIC(TimeStampToStringDataNoYYAndHH, seconds);
    return TimeStampToDateTime(seconds).Format("MM月dd日");
}

std::string TimeUtil::DateTimeToStrHHmm(DateTime dateTime) {
    OVERRIDABLE_STATIC(DateTimeToStrHHmm, dateTime);
    return dateTime.Format("HH:mm");
}

std::string TimeUtil::DateToString(DateTime dateTime) {
    OVERRIDABLE_STATIC(DateToString, dateTime);
    return dateTime.Format("yyyy-MM-dd HH:mm:ss");
}

float TimeUtil::GetDiffToSecond(DateTime newTime, DateTime oldTime) {
    OVERRIDABLE_STATIC(GetDiffToSecond, newTime, oldTime);
    // Negative when `newTime` is the earlier one. The division keeps the fraction, but a `float`
    // holds every whole second only up to 16'777'216, about 194 days.
    return static_cast<float>(static_cast<double>(newTime - oldTime) / DateTime::ticksPerSecond);
}

float TimeUtil::GetDiffToSecond(DateTime oldTime) {
    OVERRIDABLE_STATIC(GetDiffToSecond, oldTime);
    return GetDiffToSecond(GetNowSystemDate(), oldTime);
}

int TimeUtil::CompareTime(DateTime a, DateTime b) {
    OVERRIDABLE_STATIC(CompareTime, a, b);
    // Gives 1 when `a` is later, -1 when it is earlier and 0 when they are equal.
    return (a > b) - (a < b);
}

bool TimeUtil::IsOverDate(uint32_t seconds) {
    OVERRIDABLE_STATIC(IsOverDate, seconds);
    // Compares with the wall-clock stamp and not with `GetTimeStamp`, so `seconds` must be counted
    // from the local epoch.
    return seconds < DateTimeToTimeStamp(GetNowSystemDate());
}

bool TimeUtil::IsBetweenDateTime(DateTime start, DateTime end) {
    OVERRIDABLE_STATIC(IsBetweenDateTime, start, end);
    // Read once, so that both bounds are tested against the same moment.
    const DateTime now = GetNowSystemDate();
    return start < now && now < end;
}

bool TimeUtil::IsBehindDateTime(DateTime target) {
    OVERRIDABLE_STATIC(IsBehindDateTime, target);
    return target < GetNowSystemDate();
}

bool TimeUtil::IsEarlyDateTime(DateTime target) {
    OVERRIDABLE_STATIC(IsEarlyDateTime, target);
    return GetNowSystemDate() < target;
}

bool TimeUtil::IsEarlyDateTimeToTenYear(DateTime target) {
    OVERRIDABLE_STATIC(IsEarlyDateTimeToTenYear, target);
    return GetNowSystemDate().AddYears(10) < target;
}

bool TimeUtil::IsTheSameDay(DateTime date1, DateTime date2) {
    OVERRIDABLE_STATIC(IsTheSameDay, date1, date2);
    return date1.date() == date2.date();
}

bool TimeUtil::IsTheSameDay(const std::string& date1, DateTime date2) {
    OVERRIDABLE_STATIC(IsTheSameDay, date1, date2);
    return ZeroOnFailure([&] { return IsTheSameDay(StringToDateTime(date1), date2); });
}

bool TimeUtil::IsTheToDay(int64_t seconds) {
    OVERRIDABLE_STATIC(IsTheToDay, seconds);
    return ZeroOnFailure([&] { return IsTheSameDay(TimeStampToDateTime(seconds), GetNowSystemDate()); });
}

bool TimeUtil::IsInSameWeek(DateTime date1, DateTime date2) {
    OVERRIDABLE_STATIC(IsInSameWeek, date1, date2);
    return date2 - date1 < date2.weekday() * DateTime::ticksPerDay;
}

bool TimeUtil::IsNowInTimeOfDay(DateTime start, DateTime end) {
    OVERRIDABLE_STATIC(IsNowInTimeOfDay, start, end);
    const int64_t now = GetNowSystemDate().timeOfDay(), from = start.timeOfDay(), to = end.timeOfDay();
    // The start is included and the end is not, so equal times give an empty window. From 22:00 to
    // 06:00 the second form applies: 23:00 passes its first test, 05:00 its second, and 12:00
    // neither.
    return from <= to ? from <= now && now < to : from <= now || now < to;
}

int TimeUtil::DayOffWithTimeStep(uint32_t seconds) {
    OVERRIDABLE_STATIC(DayOffWithTimeStep, seconds);
    // `TimeStampToDateTime` logs its own failure, so a failure here is logged under both names
    // before it reaches the caller.
    const DateTime then = LoggingFailure("DayOffWithTimeStep", [&] { return TimeStampToDateTime(seconds); });
    // Both sides are cut to their dates first, so from 23:59 yesterday to 00:01 today is 1. A
    // stamp on a later day gives a negative number.
    return static_cast<int>((GetNowSystemDate().date() - then.date()) / DateTime::ticksPerDay);
}

bool TimeUtil::IsNowTimeIn24Hour(int64_t seconds, uint32_t ndays) {
    OVERRIDABLE_STATIC(IsNowTimeIn24Hour, seconds, ndays);
    // With `ndays` 1 and the time at 1'000'000, any stamp above 913'600 passes, later ones than
    // now included. The product is taken in 32 bits, which holds up to 49'710 days.
    return GetTimeStamp() - ndays * 86'400u < seconds;
}

runtime::Vector3 TimeUtil::SecondToV3Time(int seconds) {
    OVERRIDABLE_STATIC(SecondToV3Time, seconds);
    // 3725 seconds give 1, 2 and 5.
    const int hours = seconds / 3600, minutes = seconds % 3600 / 60;
    return {static_cast<float>(hours), static_cast<float>(minutes), static_cast<float>(seconds % 60)};
}

std::string TimeUtil::SecondToStrTime(int seconds) {
    OVERRIDABLE_STATIC(SecondToStrTime, seconds);
    // Hours don't roll over into days: 90'000 seconds give "25:00:00".
    const std::string hours = seconds >= 3600 ? TwoDigits(seconds / 3600) + ":" : "";
    return hours + TwoDigits(seconds % 3600 / 60) + ":" + TwoDigits(seconds % 60);
}

int TimeUtil::GetLeftSecondToNextDay() {
    OVERRIDABLE_STATIC(GetLeftSecondToNextDay);
    // The clock is read once, so that the date and both offsets belong to the same moment.
    const int64_t moment = runtime::Time::unixTicks();
    const DateTime now = DateTime::FromUnixTicks(moment);
    const int64_t onTheWall = now.date().AddDays(1) - now;
    // The change of the zone's offset before midnight. Stopping one tick short leaves out a change
    // that takes effect at midnight itself. If the clocks go forward an hour on the way, 3600 of
    // the seconds on the wall never pass: from 00:00 that day, 86'400 less 3600 leaves 82'800.
    // Going back makes it negative and adds the hour.
    const int gained =
        LocalTime::FromUnixTicks(moment + onTheWall - 1).utcOffset - LocalTime::FromUnixTicks(moment).utcOffset;
    return static_cast<int>(onTheWall / DateTime::ticksPerSecond) - gained;
}

std::string TimeUtil::GetLeftTimeToNextDay() {
    OVERRIDABLE_STATIC(GetLeftTimeToNextDay);
    return SecondToStrTime(GetLeftSecondToNextDay());
}

int64_t TimeUtil::GetLeftTimeToNextDayToTimeStamp(int64_t milliseconds) {
    OVERRIDABLE_STATIC(GetLeftTimeToNextDayToTimeStamp, milliseconds);
    // If the local epoch is at 08:00, a stamp of 0 gives 57'600'000, sixteen hours on. A stamp
    // exactly at midnight gives the midnight a day later.
    return DateTimeToTimeStampTo13(LocalEpoch().AddMilliseconds(milliseconds).date().AddDays(1));
}
