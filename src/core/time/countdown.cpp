/*
 * Runs countdowns as routines that wait, work out what is left on the real-time clock, report it,
 * and call an end callback once nothing is left. A static registry gives each countdown its own
 * scene object and finds it by key, so that registering a key again first tears down the countdown
 * it held.
 */
#include "core/time/countdown.h"

#include "runtime/loop/time.h"
#include "runtime/scene/scene_object.h"
#include "script/override.h"

using runtime::Time;

const runtime::Description TimerUnAffectItem::description =
    runtime::Describe<TimerUnAffectItem, Component>("TimerUnAffectItem");

TimerUnAffectItem::TimerUnAffectItem() { OVERRIDABLE_NEW(TimerUnAffectItem); }

void TimerUnAffectItem::Run(float totalTime, float delayTime, Report callback, Action endCallback) {
    OVERRIDABLE(Run, totalTime, delayTime, callback, endCallback);
    // Ends the old routine before the fields change, so that it can't go on with the new values.
    Stop();
    startTime = Time::realTime();
    this->totalTime = totalTime;
    this->delayTime = delayTime;
    this->callback = std::move(callback);
    this->endCallback = std::move(endCallback);
    routine_ = StartRoutine(EnumeratorAction());
}

void TimerUnAffectItem::Stop() {
    OVERRIDABLE(Stop);
    routine_.Stop();
}

void TimerUnAffectItem::OnDestroy() {
    OVERRIDABLE(OnDestroy);
    callback = nullptr;
    endCallback = nullptr;
}

runtime::Routine TimerUnAffectItem::EnumeratorAction() {
    OVERRIDABLE_ROUTINE(EnumeratorAction);
    while (true) {
        // The first report comes after one wait. What is left is worked out from `startTime` each
        // time, so late wake-ups don't add up: with a total of 10, waking at 3.2 seconds reports
        // 6.8.
        co_await runtime::Seconds(delayTime);
        const auto left = static_cast<float>(totalTime - (Time::realTime() - startTime));
        // Negated so that a NaN ends the loop too.
        if (!(left > 0)) break;
        // Calls a copy, because the callback may restart or destroy this timer, which overwrites
        // `callback` while it is still executing.
        if (const Report report = callback) report(left);
    }
    if (const Action end = endCallback) end();
}

void TimerUnAffectMgr::Register(const std::string& timerKey, float totalTime, float delayTime,
                                TimerUnAffectItem::Report callback, TimerUnAffectItem::Action endCallback) {
    OVERRIDABLE_STATIC(Register, timerKey, totalTime, delayTime, callback, endCallback);
    UnRegister(timerKey);
    auto& item = runtime::SceneObject::Create(timerKey).AddComponent<TimerUnAffectItem>();
    dictList[timerKey] = &item;
    item.Run(totalTime, delayTime, std::move(callback), std::move(endCallback));
}

void TimerUnAffectMgr::UnRegister(const std::string& timerKey) {
    OVERRIDABLE_STATIC(UnRegister, timerKey);
    // The entry leaves the map first. An unknown key gives an empty node and ends at the null
    // test.
    const auto entry = dictList.extract(timerKey);
    TimerUnAffectItem* item = entry ? entry.mapped().get() : nullptr;
    if (!item) return;
    item->sceneObject().Destroy();
    item->Stop();
}

void TimerUnAffectMgr::ClearAllTimer() {
    OVERRIDABLE_STATIC(ClearAllTimer);
    // Walks a copy, since `UnRegister` takes entries out of `dictList` and would invalidate the
    // iterator.
    for (const auto& [key, item] : std::map(dictList)) UnRegister(key);
    dictList.clear();
}
