#include "core/time/countdown.h"
#include "core/time/time_util.h"
#include "core/time/timers.h"
#include "script/api.h"

namespace {

using QX::Framework::Timers;
using runtime::DateTime;
using script::Select;

void Bind(script::Api& api) {
    api.Class<Timers>("QX.Framework.Timers")
        .Static("GetInstance", &Timers::GetInstance)
        .Field("time_local_", &Timers::time_local_)
        .Field("time_trad_", &Timers::time_trad_)
        .Field("server_time_", &Timers::server_time_)
        .Method("Init", &Timers::Init)
        .Method("Clean", &Timers::Clean)
        .Method("GetTimeCheck", &Timers::GetTimeCheck)
        .Method("GetTrad", &Timers::GetTrad)
        .Method("GetTimeDifference", &Timers::GetTimeDifference)
        .Method("unified_time", &Timers::unified_time)
        // The send time comes back as `GetTimeCheck` gave it, which may be negative.
        .Method("Time_Check", [](Timers& self, int64_t sent, uint32_t serverTime) {
            self.Time_Check(static_cast<uint32_t>(sent), serverTime);
        });

    api.Class<TimerUnAffectMgr>("TimerUnAffectMgr")
        .Static("Register", &TimerUnAffectMgr::Register)
        .Static("UnRegister", &TimerUnAffectMgr::UnRegister)
        .Static("ClearAllTimer", &TimerUnAffectMgr::ClearAllTimer);

    api.Class<TimerUnAffectItem>().Method("Run", &TimerUnAffectItem::Run).Method("Stop", &TimerUnAffectItem::Stop);

    api.Class<TimeUtil>("TimeUtil")
        .Constant("TAG", TimeUtil::TAG)
        .Static("GetNowSystemDate", &TimeUtil::GetNowSystemDate)
        .Static("GetTimeStamp", &TimeUtil::GetTimeStamp)
        .Static("DateTimeToTimeStamp", &TimeUtil::DateTimeToTimeStamp)
        .Static("DateTimeToTimeStampTo13", &TimeUtil::DateTimeToTimeStampTo13)
        .Static("TimeStampToDateTime", &TimeUtil::TimeStampToDateTime)
        .Static("LongToDateTime", &TimeUtil::LongToDateTime)
        .Static("StringToDateTime", &TimeUtil::StringToDateTime)
        .Static("StringDataToTimeStamp", &TimeUtil::StringDataToTimeStamp)
        .Static("TimeStampToStringData", &TimeUtil::TimeStampToStringData)
        .Static("TimeStampToStringDataNoYYAndHH", &TimeUtil::TimeStampToStringDataNoYYAndHH)
        .Static("DateTimeToStrHHmm", &TimeUtil::DateTimeToStrHHmm)
        .Static("DateToString", &TimeUtil::DateToString)
        .Static("GetDiffToSecond", Select<DateTime, DateTime>(&TimeUtil::GetDiffToSecond))
        .Static("GetDiffToSecond", Select<DateTime>(&TimeUtil::GetDiffToSecond))
        .Static("IsTheSameDay", Select<DateTime, DateTime>(&TimeUtil::IsTheSameDay))
        .Static("IsTheSameDay", Select<const std::string&, DateTime>(&TimeUtil::IsTheSameDay))
        .Static("CompareTime", &TimeUtil::CompareTime)
        .Static("IsOverDate", &TimeUtil::IsOverDate)
        .Static("IsBetweenDateTime", &TimeUtil::IsBetweenDateTime)
        .Static("IsBehindDateTime", &TimeUtil::IsBehindDateTime)
        .Static("IsEarlyDateTime", &TimeUtil::IsEarlyDateTime)
        .Static("IsEarlyDateTimeToTenYear", &TimeUtil::IsEarlyDateTimeToTenYear)
        .Static("IsTheToDay", &TimeUtil::IsTheToDay)
        .Static("IsInSameWeek", &TimeUtil::IsInSameWeek)
        .Static("IsNowInTimeOfDay", &TimeUtil::IsNowInTimeOfDay)
        .Static("DayOffWithTimeStep", &TimeUtil::DayOffWithTimeStep)
        .Static("IsNowTimeIn24Hour", &TimeUtil::IsNowTimeIn24Hour)
        .Static("SecondToV3Time", &TimeUtil::SecondToV3Time)
        .Static("SecondToStrTime", &TimeUtil::SecondToStrTime)
        .Static("GetLeftSecondToNextDay", &TimeUtil::GetLeftSecondToNextDay)
        .Static("GetLeftTimeToNextDay", &TimeUtil::GetLeftTimeToNextDay)
        .Static("GetLeftTimeToNextDayToTimeStamp", &TimeUtil::GetLeftTimeToNextDayToTimeStamp);
}

const script::Binding binding(Bind);

}  // namespace
