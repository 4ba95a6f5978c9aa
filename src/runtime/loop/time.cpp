#include "runtime/loop/time.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <thread>

namespace runtime {
namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, LocalTime::ticksPerSecond>>;

/// A stall longer than this is lost to game time, so that the game does not have to catch up on it.
constexpr double longestFrame = 1.0 / 3;

const auto start = std::chrono::steady_clock::now();
std::atomic<bool> manual = false;
std::atomic<int64_t> manualTicks = 0;
std::atomic<int64_t> manualEpoch = 0;
double lastFrame = 0;
double fixedTime = 0;

}  // namespace

LocalTime LocalTime::Now() { return FromUnixTicks(Time::unixTicks()); }

LocalTime LocalTime::FromUnixTicks(int64_t ticks) {
    // The last second that this thread converted, in the zone that was set then: converting takes the C library's
    // lock and walks the zone's rules, which is dear for a clock that is read for every packet. Setting another
    // zone changes its names or offsets, and so the key.
    struct Converted {
        std::time_t second = 0;
        long zoneOffset = 0;
        int hasSummerTime = 0;
        const char* zoneNames[2] = {};
        std::tm local{};
        bool isSet = false;

        bool Matches(std::time_t other) const {
            return isSet && second == other && zoneOffset == ::timezone && hasSummerTime == ::daylight &&
                   zoneNames[0] == ::tzname[0] && zoneNames[1] == ::tzname[1];
        }
    };
    thread_local Converted last;

    const auto whole = std::chrono::floor<std::chrono::seconds>(Ticks(ticks));
    const std::time_t seconds = whole.count();
    if (!last.Matches(seconds)) {
        std::tm local{};
        ::localtime_r(&seconds, &local);
        last = {seconds, ::timezone, ::daylight, {::tzname[0], ::tzname[1]}, local, true};
    }
    const std::tm& local = last.local;
    return {local.tm_year + 1900,
            local.tm_mon + 1,
            local.tm_mday,
            local.tm_hour,
            local.tm_min,
            local.tm_sec,
            static_cast<int>((Ticks(ticks) - whole).count()),
            static_cast<int>(local.tm_gmtoff)};
}

double Time::realTime() {
    if (manual) return static_cast<double>(manualTicks) / LocalTime::ticksPerSecond;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int64_t Time::unixTicks() {
    if (manual) return manualEpoch + manualTicks;
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0 && scale <= 100)) throw std::invalid_argument("the time scale runs from 0 to 100");
    timeScale_ = scale;
}

void Time::SetFixedDeltaTime(float step) {
    if (!(step >= 0.0001f && step <= 10)) throw std::invalid_argument("the fixed step runs from 0.0001 to 10 s");
    fixedDeltaTime_ = step;
}

void Time::UseManualClock(int64_t unixSeconds) {
    manualEpoch = unixSeconds * LocalTime::ticksPerSecond;
    manualTicks = 0;
    manual = true;
    lastFrame = 0;
}

void Time::Advance(double seconds) { manualTicks += std::llround(seconds * LocalTime::ticksPerSecond); }

void Time::SleepUntil(double moment) {
    if (!manual) return std::this_thread::sleep_for(std::chrono::duration<double>(moment - realTime()));
    const int64_t due = std::llround(moment * LocalTime::ticksPerSecond);
    // Another thread may move the clock meanwhile; it never goes back.
    for (int64_t now = manualTicks; now < due && !manualTicks.compare_exchange_weak(now, due);) {
    }
}

int Time::BeginFrame() {
    const double now = realTime();
    const double elapsed = now - lastFrame;
    const double scaled = std::min(elapsed, longestFrame) * timeScale_;
    lastFrame = now;
    unscaledDeltaTime_ = static_cast<float>(elapsed);
    deltaTime_ = static_cast<float>(scaled);
    gameTime_ += scaled;
    ++frameCount_;

    const auto steps = static_cast<int>((gameTime_ - fixedTime) / fixedDeltaTime_);
    fixedTime += steps * static_cast<double>(fixedDeltaTime_);
    return steps;
}

}  // namespace runtime
