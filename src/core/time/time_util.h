#pragma once

#include "runtime/base/math.h"
#include "runtime/loop/date_time.h"

/// Dates, time stamps and their texts, on the device's wall clock.
///
/// Apart from `GetTimeStamp`, a stamp is the distance on the wall clock from the local time at which 1970 began in
/// UTC. So it is ahead of Unix time by whatever the zone's offset has grown since, as under daylight saving.
class TimeUtil {
public:
    using DateTime = runtime::DateTime;

    static constexpr const char* TAG = "TimeUtil-> ";

    static DateTime GetNowSystemDate();
    /// Unix time, to the nearest second.
    static int64_t GetTimeStamp();

    static int64_t DateTimeToTimeStamp(DateTime dateTime);
    /// In milliseconds.
    static int64_t DateTimeToTimeStampTo13(DateTime dateTime);
    /// These three throw for what is no date.
    static DateTime TimeStampToDateTime(int64_t seconds);
    static DateTime LongToDateTime(int64_t lTrick);
    static DateTime StringToDateTime(const std::string& text);
    /// 0 for a text that is no date.
    static int64_t StringDataToTimeStamp(const std::string& text);

    /// "2024年03月07日 09:05", "03月07日", "09:05" and "2024-03-07 09:05:03".
    static std::string TimeStampToStringData(int64_t seconds);
    static std::string TimeStampToStringDataNoYYAndHH(int64_t seconds);
    static std::string DateTimeToStrHHmm(DateTime dateTime);
    static std::string DateToString(DateTime dateTime);

    static float GetDiffToSecond(DateTime newTime, DateTime oldTime);
    static float GetDiffToSecond(DateTime oldTime);
    static int CompareTime(DateTime a, DateTime b);

    /// These five are strict. "Behind" means that the target has passed, "early" that it is still to come.
    static bool IsOverDate(uint32_t seconds);
    static bool IsBetweenDateTime(DateTime start, DateTime end);
    static bool IsBehindDateTime(DateTime target);
    static bool IsEarlyDateTime(DateTime target);
    static bool IsEarlyDateTimeToTenYear(DateTime target);

    static bool IsTheSameDay(DateTime date1, DateTime date2);
    /// These two are false for what is no date.
    static bool IsTheSameDay(const std::string& date1, DateTime date2);
    static bool IsTheToDay(int64_t seconds);
    /// Whether `date1` is fewer days before `date2` than the number of its weekday, Monday being 1. That takes in
    /// the end of the Sunday before, and every later date.
    static bool IsInSameWeek(DateTime date1, DateTime date2);
    /// By the times of day alone; the window may cross midnight.
    static bool IsNowInTimeOfDay(DateTime start, DateTime end);
    /// The calendar days from the stamp to today.
    static int DayOffWithTimeStep(uint32_t seconds);
    /// Whether fewer than `ndays` days have passed since the Unix time.
    static bool IsNowTimeIn24Hour(int64_t seconds, uint32_t ndays);

    /// Hours, minutes and seconds.
    static runtime::Vector3 SecondToV3Time(int seconds);
    /// "59:59", and "01:00:00" from one hour on.
    static std::string SecondToStrTime(int seconds);

    /// The seconds that really pass until midnight, also when the clocks change before then.
    static int GetLeftSecondToNextDay();
    static std::string GetLeftTimeToNextDay();
    /// The midnight that follows a stamp, both in milliseconds.
    static int64_t GetLeftTimeToNextDayToTimeStamp(int64_t milliseconds);
};
