/*
 * Keeps two lists of tasks, one timed in milliseconds and one in counted passes, and fires what is
 * due from the fixed step. A pass walks the timed list, then the frame list, and then frees the
 * ids of tasks that ended on the way. Both lists draw their ids from one table, so an id never
 * stands for a task in each. Callbacks may change the lists while they are walked, so after each
 * firing the walk checks that the same task is still in its place before it touches it again.
 */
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
    // An unlisted unit is only logged, and the delay then counts as milliseconds.
    Debugger::Log(complaint);
    return delay;
}

PETimeTask MakeTimeTask(int tid, TaskCallback callBack, float milliseconds, int count, bool isRealtime) {
    PETimeTask task;
    task.tid = tid;
    task.callBack = std::move(callBack);
    // With a delay of 500, a real-time task added at 10'000 on the clock is due at 10'500. Any
    // other task stores the bare 500, which `frameTimeTotal` has to reach.
    task.deskTime = milliseconds + (isRealtime ? RealMilliseconds() : 0);
    task.frameTimeTotal = 0;
    task.delay = milliseconds;
    task.count = count;
    task.isRealtime = isRealtime;
    task.isDelete = false;
    return task;
}

PEFrameTask MakeFrameTask(int tid, TaskCallback callBack, int64_t deskFrame, int delay, int count) {
    PEFrameTask task;
    task.tid = tid;
    task.callBack = std::move(callBack);
    task.deskFrame = deskFrame;
    task.delay = delay;
    task.count = count;
    return task;
}

/// Moves a task on by one pass and tells whether it is due.
bool Advance(PETimeTask& task) {
    if (task.isRealtime) return task.deskTime <= RealMilliseconds();
    // The current step is added before the test: with steps of 20 ms, a task of 50 ms is due on
    // its third pass, at 60.
    task.frameTimeTotal += runtime::Time::fixedDeltaTime() * 1000;
    return task.frameTimeTotal >= task.deskTime;
}

}  // namespace

PETimeTask::PETimeTask() { OVERRIDABLE_NEW(PETimeTask); }

PEFrameTask::PEFrameTask() { OVERRIDABLE_NEW(PEFrameTask); }

TaskPlace::TaskPlace() { OVERRIDABLE_NEW(TaskPlace); }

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
    // Comes after both walks, so that an id queued by either stays in use until they are done.
    if (!recTidList.empty()) RecycleTid();
}

namespace {

/// Runs a task's callback. The callback is moved out while it runs, since it may replace, remove or add tasks,
/// which moves or destroys the task. Tells whether the task is still the one that fired, with its callback back.
template <class Task, class Complain>
bool Fire(TaskList<Task>& list, size_t at, Complain&& complain) {
    Task& task = *list.At(at);
    // The id, stamp and clear count are read before the call, as `task` may no longer exist after
    // it.
    const int tid = task.tid;
    const uint64_t stamp = list.StampAt(at);
    const uint64_t clears = list.clears();
    TaskCallback callBack = std::move(task.callBack);
    try {
        if (callBack) callBack(tid);
    } catch (const std::exception& error) {
        // A logged exception still counts as a firing: the task goes on to its next turn or ends
        // as usual.
        complain(runtime::FullTextOf(error));
    }
    Task* still = list.clears() == clears ? list.At(at) : nullptr;
    // A replacement fills the same place under a new stamp. Without this test the old callback
    // would be put back over the new one.
    if (!still || list.StampAt(at) != stamp) return false;
    still->callBack = std::move(callBack);
    return true;
}

}  // namespace

void TimeSys::CheckTimeTask() {
    OVERRIDABLE(CheckTimeTask);
    taskTimeList.Walk([this](size_t at) {
        PETimeTask* task = taskTimeList.At(at);
        if (task->isDelete) {
            // Also when an earlier callback of this pass deleted it.
            recTidList.push_back(task->tid);
            taskTimeList.Remove(task->tid);
            return;
        }
        if (!Advance(*task)) return;
        // Read now, since the task may be gone once its callback has run.
        const int count = task->count;
        const uint64_t clears = taskTimeList.clears();
        if (!Fire(taskTimeList, at, [](const std::string& text) { Engine::Debuger::LogError(text); })) {
            // A replaced task still fills its place and keeps its fresh settings. Only a task that
            // was due to end, and whose place is now empty or whose list was cleared, is logged.
            const bool removed = taskTimeList.clears() != clears || !taskTimeList.At(at);
            if (removed && count == 1) {
                Engine::Debuger::LogError(
                    "计时回调函数中不能同时删除此计时任务，TimeSysError:the task is no longer listed");
            }
            return;
        }
        task = taskTimeList.At(at);
        if (task->count == 1) {
            recTidList.push_back(task->tid);
            taskTimeList.Remove(task->tid);
            return;
        }
        // A count of 3 goes to 2 and then 1, and the third firing ends the task above. A count of
        // 0 meets neither test, so it repeats for ever.
        if (task->count > 1) --task->count;
        // Counts on from the due moment and not from now, so lateness doesn't add up: due at 1000
        // with a delay of 300 and fired at 1012, it is next due at 1300. A task far behind catches
        // up by one firing per pass.
        if (task->isRealtime) task->deskTime += task->delay;
        task->frameTimeTotal = 0;
    });
}

void TimeSys::CheckFrameTask() {
    OVERRIDABLE(CheckFrameTask);
    // Advanced before the walk, so a task added between passes with a delay of 1 fires in the very
    // next one.
    ++frameCounter;
    taskFrameList.Walk([this](size_t at) {
        if (frameCounter < taskFrameList.At(at)->deskFrame) return;
        if (!Fire(taskFrameList, at, [](const std::string& text) { Debugger::Log(text); })) return;
        PEFrameTask* task = taskFrameList.At(at);
        if (task->count == 1) {
            recTidList.push_back(task->tid);
            taskFrameList.Remove(task->tid);
            return;
        }
        if (task->count > 1) --task->count;
        task->deskFrame += task->delay;
    });
}

void TimeSys::ClearAllTimeTask() {
    OVERRIDABLE(ClearAllTimeTask);
    // The lists leave their ids in the table, so it is emptied here along with the queue of ids to
    // free. `lastTid_` stays, so that an id a caller still holds doesn't soon match a new task.
    tidList.Clear();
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
    return tid;
}

bool TimeSys::DeleteTimeTask(int tid) {
    OVERRIDABLE(DeleteTimeTask, tid);
    PETimeTask* task = taskTimeList.Find(tid);
    // Only marks the task. `CheckTimeTask` removes it and queues its id when a walk next reaches
    // it; until then the id is still found, and a second call also gives true.
    if (task) task->isDelete = true;
    return task;
}

bool TimeSys::ReplaceTimeTask(int tid, TaskCallback callBack, float delay, int count, PETimeUnit timeUnit,
                              bool isRealtime) {
    OVERRIDABLE(ReplaceTimeTask, tid, callBack, delay, count, timeUnit, isRealtime);
    const float milliseconds = InMilliseconds(delay, timeUnit, "替换时间任务的时间类型不对");
    // The new task starts unmarked, so replacing one that is marked for deletion but not yet
    // removed brings it back.
    return taskTimeList.Replace(MakeTimeTask(tid, std::move(callBack), milliseconds, count, isRealtime));
}

int TimeSys::AddFrameTask(TaskCallback callBack, int delay, int count) {
    OVERRIDABLE(AddFrameTask, callBack, delay, count);
    const int tid = GetTid();
    taskFrameList.Add(MakeFrameTask(tid, std::move(callBack), frameCounter + delay, delay, count));
    return tid;
}

bool TimeSys::DeleteFrameTask(int tid) {
    OVERRIDABLE(DeleteFrameTask, tid);
    if (!taskFrameList.Remove(tid)) return false;
    // `Remove` keeps the id in use, and this path doesn't queue it, so it is freed here at once.
    tidList.Erase(tid);
    return true;
}

bool TimeSys::ReplaceFrameTask(int tid, TaskCallback callBack, int delay, int count) {
    OVERRIDABLE(ReplaceFrameTask, tid, callBack, delay, count);
    return taskFrameList.Replace(MakeFrameTask(tid, std::move(callBack), frameCounter + delay, delay, count));
}

int TimeSys::GetTid() {
    OVERRIDABLE(GetTid);
    const std::lock_guard lock(tidMutex_);
    do {
        // The remainder keeps the sum from overflowing and wraps the ids to 0 after the largest
        // `int` but one. The id isn't reserved here: it counts as in use once `TaskList::Add` has
        // entered it.
        lastTid_ = (lastTid_ + 1) % std::numeric_limits<int>::max();
    } while (tidList.contains(lastTid_));
    return lastTid_;
}

void TimeSys::RecycleTid() {
    OVERRIDABLE(RecycleTid);
    for (const int tid : recTidList) tidList.Erase(tid);
    recTidList.clear();
}

}  // namespace QX::Framework
