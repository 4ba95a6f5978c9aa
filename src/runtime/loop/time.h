#pragma once

#include <cstdint>

namespace runtime {

/// A moment in the device's time zone.
struct LocalTime {
    /// The wall clock counts ticks of 100 ns.
    static constexpr int64_t ticksPerSecond = 10'000'000;

    static LocalTime Now();
    static LocalTime FromUnixTicks(int64_t ticks);

    int year, month, day, hour, minute, second;
    /// Ticks into the second.
    int fraction;
    /// Seconds east of UTC.
    int utcOffset;
};

/// The one clock, and the game time that the loop derives from it. All in seconds.
class Time {
public:
    /// Since the program started. This and the wall clock may be read from any thread.
    static double realTime();
    /// The wall clock, since 1970-01-01 UTC.
    static int64_t unixTicks();
    static int64_t unixSeconds() { return unixTicks() / LocalTime::ticksPerSecond; }

    /// Scaled by the time scale, as of the start of this frame.
    static double gameTime() { return gameTime_; }
    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static int64_t frameCount() { return frameCount_; }

    static float timeScale() { return timeScale_; }
    /// Throws outside 0 to 100.
    static void SetTimeScale(float scale);
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    /// Throws outside 0.0001 to 10.
    static void SetFixedDeltaTime(float step);

    /// Stops the clock at zero, with the wall clock at the given moment. Only `Advance` moves it from then on.
    static void UseManualClock(int64_t unixSeconds);
    static void Advance(double seconds);
    /// Returns once `realTime` has reached the moment. The manual clock is moved on to it instead of waited for.
    static void SleepUntil(double moment);

private:
    friend class Loop;

    /// Moves game time on to the present and gives the number of fixed steps that have become due.
    static int BeginFrame();

    static inline double gameTime_ = 0;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline int64_t frameCount_ = 0;
    static inline float timeScale_ = 1;
    static inline float fixedDeltaTime_ = 0.02f;
};

}  // namespace runtime
