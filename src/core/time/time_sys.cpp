#include "core/time/time_sys.h"

#include "core/logging/debuger.h"
#include "core/logging/debugger.h"
#include "runtime/loop/time.h"
#include "script/override.h"

namespace QX::Framework {
namespace {

double RealMilliseconds() { return runtime::Time::realTime() * 1000; }

float InMilliseconds(float delay, PETimeUnit unit, const char* complaint) {
    switch (unit) {
        case PETimeUnit::Millsecond: return delay;
        case PETimeUnit::Second: return delay * 1000;
        case PETimeUnit::Minute: return delay * 60'000;
        case PETimeUnit::Hour: return delay * 3'600'000;
        case PETimeUnit::Day: return delay * 86'400'000;
    }
    Debugger::Log(complaint);
    return delay;
}

PETimeTask MakeTimeTask(int tid, TaskCallback callBack, float milliseconds, int count, bool isRealtime) {
    return {tid,
            std::move(callBack),
            milliseconds + (isRealtime ? RealMilliseconds() : 0),
            0,
            milliseconds,
            count,
            isRealtime,
            false};
}

/// Moves a task on by one pass and tells whether it is due.
bool Advance(PETimeTask& task) {
    if (task.isRealtime) return task.deskTime <= RealMilliseconds();
    task.frameTimeTotal += runtime::Time::fixedDeltaTime() * 1000;
    return task.frameTimeTotal >= task.deskTime;
}

}  // namespace

TimeSys::TimeSys() { OVERRIDABLE_NEW(TimeSys); }

TimeSys& TimeSys::Instance() {
    OVERRIDABLE_STATIC(Instance);
    if (!mInstance) mInstance = std::make_shared<TimeSys>();
    return *mInstance;
}

void TimeSys::Update() { OVERRIDABLE(Update); }

void TimeSys::FixedUpdate() {
    OVERRIDABLE(FixedUpdate);
    CheckTimeTask();
    CheckFrameTask();
    if (!recTidList.empty()) RecycleTid();
}

void TimeSys::CheckTimeTask() {
    OVERRIDABLE(CheckTimeTask);
    const auto end = [this](int tid) {
        taskTimeList.Remove(tid);
        recTidList.push_back(tid);
    };
    for (const auto& place : taskTimeList.Snapshot()) {
        const std::shared_ptr<PETimeTask> task = *place;
        if (task && task->isDelete) end(task->tid);
        if (!*place || !Advance(*task)) continue;
        try {
            if (task->callBack) task->callBack(task->tid);
        } catch (const std::exception& error) {
            Engine::Debuger::LogError(runtime::FullTextOf(error));
        }

        if (!*place && task->count == 1) {
            Engine::Debuger::LogError(
                "计时回调函数中不能同时删除此计时任务，TimeSysError:the task is no longer listed");
        } else if (*place == task && task->count == 1) {
            end(task->tid);
        } else {
            if (task->count > 1) --task->count;
            if (task->isRealtime) task->deskTime += task->delay;
            task->frameTimeTotal = 0;
        }
    }
}

void TimeSys::CheckFrameTask() {
    OVERRIDABLE(CheckFrameTask);
    ++frameCounter;
    for (const auto& place : taskFrameList.Snapshot()) {
        const std::shared_ptr<PEFrameTask> task = *place;
        if (!task || frameCounter < task->deskFrame) continue;
        try {
            if (task->callBack) task->callBack(task->tid);
        } catch (const std::exception& error) {
            Debugger::Log(runtime::FullTextOf(error));
        }

        if (*place == task && task->count == 1) {
            taskFrameList.Remove(task->tid);
            recTidList.push_back(task->tid);
        } else {
            if (task->count > 1) --task->count;
            task->deskFrame += task->delay;
        }
    }
}

void TimeSys::ClearAllTimeTask() {
    OVERRIDABLE(ClearAllTimeTask);
    tidList.clear();
    recTidList.clear();
    taskTimeList.Clear();
    taskFrameList.Clear();
    frameCounter = 0;
}

int TimeSys::AddTimeTask(TaskCallback callBack, float delay, uint32_t count, PETimeUnit timeUnit, bool isRealtime) {
    OVERRIDABLE(AddTimeTask, callBack, delay, count, timeUnit, isRealtime);
    const float milliseconds = InMilliseconds(delay, timeUnit, "添加时间任务的时间类型不对");
    const int tid = GetTid();
    taskTimeList.Add(MakeTimeTask(tid, std::move(callBack), milliseconds, static_cast<int>(count), isRealtime));
    tidList.insert(tid);
    return tid;
}

bool TimeSys::DeleteTimeTask(int tid) {
    OVERRIDABLE(DeleteTimeTask, tid);
    PETimeTask* task = taskTimeList.Find(tid);
    if (task) task->isDelete = true;
    return task;
}

bool TimeSys::ReplaceTimeTask(int tid, TaskCallback callBack, float delay, int count, PETimeUnit timeUnit,
                              bool isRealtime) {
    OVERRIDABLE(ReplaceTimeTask, tid, callBack, delay, count, timeUnit, isRealtime);
    const float milliseconds = InMilliseconds(delay, timeUnit, "替换时间任务的时间类型不对");
    return taskTimeList.Replace(MakeTimeTask(tid, std::move(callBack), milliseconds, count, isRealtime));
}

int TimeSys::AddFrameTask(TaskCallback callBack, int delay, int count) {
    OVERRIDABLE(AddFrameTask, callBack, delay, count);
    const int tid = GetTid();
    taskFrameList.Add({tid, std::move(callBack), frameCounter + delay, delay, count});
    tidList.insert(tid);
    return tid;
}

bool TimeSys::DeleteFrameTask(int tid) {
    OVERRIDABLE(DeleteFrameTask, tid);
    if (!taskFrameList.Remove(tid)) return false;
    tidList.erase(tid);
    return true;
}

bool TimeSys::ReplaceFrameTask(int tid, TaskCallback callBack, int delay, int count) {
    OVERRIDABLE(ReplaceFrameTask, tid, callBack, delay, count);
    return taskFrameList.Replace({tid, std::move(callBack), frameCounter + delay, delay, count});
}

int TimeSys::GetTid() {
    OVERRIDABLE(GetTid);
    const std::lock_guard lock(tidMutex_);
    do {
        lastTid_ = (lastTid_ + 1) % std::numeric_limits<int>::max();
    } while (tidList.contains(lastTid_));
    return lastTid_;
}

void TimeSys::RecycleTid() {
    OVERRIDABLE(RecycleTid);
    for (const int tid : recTidList) tidList.erase(tid);
    recTidList.clear();
}

}  // namespace QX::Framework
