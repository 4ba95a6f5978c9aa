/*
 * Checks date conversion, parsing and questions about the present, then server time correction and
 * real-time countdowns. The clock is simulated: it moves when a test advances it or runs frames,
 * so exact results can be expected. Dates fixes the time zone before each test, because stamps and
 * texts depend on local time, and a test may switch the zone halfway. Some checks go through Lua
 * to cover the bindings as well.
 */
#include <cstdlib>
#include <ctime>

#include "core/time/time_util.h"
#include "core/time/timers.h"
#include "support/fixtures.h"

namespace {

using runtime::DateTime;
using runtime::Time;

struct Dates : RuntimeTest {
    Dates() { UseZone("Asia/Shanghai"); }

    static void UseZone(const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
};

TEST_F(Dates, StampsCountOnTheWallClockFromTheLocalEpoch) {
    // Shanghai is eight hours ahead of UTC, so its local epoch is 08:00 on 1 January 1970, and the
    // same hour a day later is stamp 86,400.
    EXPECT_EQ(TimeUtil::DateTimeToTimeStamp(DateTime::Of(1970, 1, 2, 8)), 86'400);
    EXPECT_EQ(TimeUtil::TimeStampToStringData(86'400), "1970年01月02日 08:00");
    EXPECT_EQ(TimeUtil::GetLeftTimeToNextDayToTimeStamp(1500), 16 * 3'600'000);
    EXPECT_EQ(TimeUtil::GetLeftTimeToNextDay(), "06:54:57");
    // Calendar days are counted, not spans of 24 hours: 18 hours before 17:05:03 is 23:05:03 on
    // the previous day.
    EXPECT_EQ(TimeUtil::DayOffWithTimeStep(startOfTime - 18 * 3600), 1);

    UseZone("America/New_York");
    EXPECT_EQ(TimeUtil::DateTimeToTimeStamp(TimeUtil::GetNowSystemDate()), startOfTime);
    // To the day on which the clocks go forward at two.
    Time::Advance(3 * 86'400 - 4 * 3600);
    EXPECT_EQ(TimeUtil::DateToString(TimeUtil::GetNowSystemDate()), "2024-03-10 00:05:03");
    // The wall clock shows 23:54:57 until midnight, but the hour skipped at two is not there to
    // wait for, so one hour less remains.
    EXPECT_EQ(TimeUtil::GetLeftTimeToNextDay(), "22:54:57");
    Time::Advance(2 * 3600);
    EXPECT_EQ(TimeUtil::DateTimeToStrHHmm(TimeUtil::GetNowSystemDate()), "03:05");
    // A stamp made from a date follows the wall clock. Once that has jumped an hour ahead, it
    // exceeds the stamp of the elapsed time by 3600.
    EXPECT_EQ(TimeUtil::DateTimeToTimeStamp(TimeUtil::GetNowSystemDate()), TimeUtil::GetTimeStamp() + 3600);
}

TEST_F(Dates, TextsParseOrFail) {
    // Slashed dates may start with the year or with the month, and 12 AM is hour 0. A zone suffix
    // is converted to local time: 20:00-01:30 is 21:30 UTC, which is 05:30 the next day in
    // Shanghai. A time without a date takes today's.
    const std::pair<const char*, const char*> cases[] = {{" 2024-2-29 ", "2024-02-29 00:00:00"},
                                                         {"2024/03/07 9:05", "2024-03-07 09:05:00"},
                                                         {"3/7/2024 12:05:03 AM", "2024-03-07 00:05:03"},
                                                         {"2024年03月07日 21:05", "2024-03-07 21:05:00"},
                                                         {"2024-03-07T20:00:00.5Z", "2024-03-08 04:00:00"},
                                                         {"2024-03-07 20:00-01:30", "2024-03-08 05:30:00"},
                                                         {"22:00", "2024-03-07 22:00:00"}};
    for (const auto& [text, date] : cases) EXPECT_EQ(TimeUtil::DateToString(TimeUtil::StringToDateTime(text)), date);
    // StringToDateTime throws on these texts, whereas StringDataToTimeStamp turns the failure into
    // 0, so 0 can't be told from the epoch itself.
    for (const char* text : {"", "soon", "2023-02-29", "2024-03-07 24:00", "2024-03-0712:00", "0000-01-01", "\xFF"}) {
        EXPECT_ANY_THROW(TimeUtil::StringToDateTime(text)) << text;
        EXPECT_EQ(TimeUtil::StringDataToTimeStamp(text), 0);
    }
    EXPECT_FALSE(TimeUtil::IsTheToDay(INT64_MAX));
    EXPECT_THAT(Errors(), HasSubstr("TimeUtil-> TimeStampToDateTime:"));
}

TEST_F(Dates, QuestionsAboutNow) {
    // It is 17:05:03 on a Thursday.
    Lua("T = Shell.TimeUtil D = T.StringToDateTime");
    // IsNowInTimeOfDay includes its start and excludes its end. When the end is earlier than the
    // start, the range runs over midnight: 16:00 to 02:00 holds 17:05:03, but 22:00 to 02:00 does
    // not. Weeks begin on Monday, so Sunday the 3rd is outside the week of Thursday the 7th.
    const std::pair<const char*, bool> cases[] = {{"T.IsNowInTimeOfDay(D'17:05:03', D'18:00')", true},
                                                  {"T.IsNowInTimeOfDay(D'16:00', D'17:05:03')", false},
                                                  {"T.IsNowInTimeOfDay(D'16:00', D'02:00')", true},
                                                  {"T.IsNowInTimeOfDay(D'22:00', D'18:00')", true},
                                                  {"T.IsNowInTimeOfDay(D'22:00', D'02:00')", false},
                                                  {"T.IsInSameWeek(D'2024-03-04', D'12:00')", true},
                                                  {"T.IsInSameWeek(D'2024-03-03 12:00', D'12:00')", false},
                                                  {"T.IsInSameWeek(D'2030-01-01', D'12:00')", true},
                                                  {"T.IsTheSameDay('2024-03-07', D'23:59')", true},
                                                  {"T.IsTheSameDay('never', D'23:59')", false},
                                                  {"T.IsEarlyDateTimeToTenYear(D'2034-03-07 17:06')", true},
                                                  {"T.IsEarlyDateTimeToTenYear(D'2034-03-07')", false},
                                                  {"T.IsBetweenDateTime(D'17:05:03', D'18:00')", false},
                                                  {"T.IsBehindDateTime(D'17:00')", true},
                                                  {"T.IsOverDate(T.GetTimeStamp())", false},
                                                  {"T.IsOverDate(T.GetTimeStamp() - 1)", true},
                                                  {"T.IsNowTimeIn24Hour(T.GetTimeStamp() - 86399, 1)", true},
                                                  {"T.IsNowTimeIn24Hour(T.GetTimeStamp() - 86400, 1)", false},
                                                  {"T.GetDiffToSecond(D'17:05') == 3", true},
                                                  {"T.GetNowSystemDate() == D'17:05:03'", true}};
    for (const auto& [question, answer] : cases)
        EXPECT_EQ(Lua(std::string("return ") + question + " and 1 or 0"), answer ? "1" : "0") << question;
}

TEST_F(Dates, DurationShowsHoursOnlyFromOneHourOnUnlessOverridden) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"}, {3599, "59:59"}, {3725, "01:02:05"}, {360'000, "100:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeUtil::SecondToStrTime(seconds), text);
    Lua(R"(Shell.Override("TimeUtil", "SecondToStrTime", function(n) return n .. "s" end))");
    // The override also reaches this native caller, which formats its result through
    // SecondToStrTime: 06:54:57 is 24,897 seconds.
    EXPECT_EQ(TimeUtil::GetLeftTimeToNextDay(), "24897s");
}

using Clocks = RuntimeTest;

TEST_F(Clocks, ServerTimeIsCorrectedByHalfTheRoundTripAcrossTheWrap) {
    auto& timers = QX::Framework::Timers::GetInstance();
    EXPECT_EQ(timers.GetTimeDifference(1, 10), 50);
    // This is 4,294,967,200 milliseconds, 96 short of 2^32, so the next 200 carry a 32-bit count
    // that started from zero past its end. The round trip must still come out as 200.
    Time::Advance(4'294'967.2);
    Lua("timers = QX.Timers.GetInstance() sent = timers:GetTimeCheck()");
    Time::Advance(0.2);
    Lua("timers:Time_Check(sent, 9000)");
    Time::Advance(0.3);
    // Half of the 200 millisecond round trip is 100. Server time is then 9000 + 100 on arrival,
    // and 9400 after 300 more.
    EXPECT_EQ(Lua("return timers:GetTrad(), timers:unified_time()"), "100 9400");
    // Unified time is 9400 here. The age of 4400 is 5000 and is capped at 3000, 9300 is 100 old,
    // and 9401 lies ahead and counts as 0.
    EXPECT_EQ(timers.GetTimeDifference(4400, 3000), 3000);
    EXPECT_EQ(timers.GetTimeDifference(9300, 3000), 100);
    EXPECT_EQ(timers.GetTimeDifference(9401, 3000), 0);
}

TEST_F(Clocks, CountdownReportsRealTimeAtGameTimeIntervals) {
    Time::SetTimeScale(0.5f);
    Lua(R"(seen = ""
        local function start(key, mark)
            Shell.TimerUnAffectMgr.Register(key, 7, 1, function(left) seen = seen .. math.floor(left + 0.5) .. mark end,
                function() seen = seen .. "end" end)
        end
        start("a", "replaced") start("a", " ")
        Shell.TimerUnAffectMgr.Register("b", 7, 1, function() seen = seen .. "once " Shell.TimerUnAffectMgr.UnRegister("b") end, nil))");
    RunSeconds(12);
    // At half speed one game second lasts two real ones, so 7 falls to 5, 3 and 1. Registering "a"
    // again replaced its first timer, whose mark is absent, and "b" removes itself from inside its
    // own callback.
    EXPECT_EQ(Lua("return seen"), "5 once 3 1 end");
    EXPECT_TRUE(runtime::SceneObject::Find("a"));
    Lua("Shell.TimerUnAffectMgr.ClearAllTimer()");
    RunFrames();
    EXPECT_THAT(runtime::SceneObject::Roots(), IsEmpty());
}

}  // namespace
