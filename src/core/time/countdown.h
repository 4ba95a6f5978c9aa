#pragma once

#include <map>

#include "runtime/scene/component.h"

/// A countdown on the real-time clock, so that it stays right when game time is scaled or paused. The waits between
/// its reports are in game time.
class TimerUnAffectItem final : public runtime::Component {
public:
    /// Takes the seconds that are left.
    using Report = std::function<void(float)>;
    using Action = std::function<void()>;

    static const runtime::Description description;

    TimerUnAffectItem();

    /// Replaces a countdown that is running. Either callback may be null.
    void Run(float totalTime, float delayTime, Report callback, Action endCallback);
    void Stop();

private:
    void OnDestroy() override;
    runtime::Routine EnumeratorAction();

    double startTime = 0;
    float totalTime = 0;
    float delayTime = 0;
    Report callback;
    Action endCallback;
    runtime::RoutineHandle routine_;
};

/// Countdowns by key, each on a scene object of that name, which a scene load destroys.
class TimerUnAffectMgr {
public:
    /// Replaces the countdown of that key.
    static void Register(const std::string& timerKey, float totalTime, float delayTime,
                         TimerUnAffectItem::Report callback, TimerUnAffectItem::Action endCallback);
    static void UnRegister(const std::string& timerKey);
    static void ClearAllTimer();

private:
    static inline std::map<std::string, runtime::Ref<TimerUnAffectItem>> dictList;
};
