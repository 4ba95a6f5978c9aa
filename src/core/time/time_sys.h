#pragma once

#include <functional>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "runtime/base/object.h"

namespace QX::Framework {

enum class PETimeUnit { Millsecond = 0, Second = 1, Minute = 2, Hour = 3, Day = 4 };

/// Takes the id of the task that fires.
using TaskCallback = std::function<void(int)>;

struct PETimeTask {
    int tid;
    TaskCallback callBack;
    /// In milliseconds: the due moment on the real-time clock, or else the period.
    double deskTime;
    /// Milliseconds of fixed steps since the last firing.
    float frameTimeTotal;
    float delay;
    /// Firings left; 0 for ever.
    int count;
    bool isRealtime;
    bool isDelete;
};

struct PEFrameTask {
    int tid;
    TaskCallback callBack;
    /// The pass at or after which it fires.
    int64_t deskFrame;
    int delay;
    /// Firings left; 0 for ever.
    int count;
};

/// Tasks of one kind in the order in which they joined, each found by id in constant time.
template <class Task>
class TaskList {
public:
    /// A place in the order. Replacing a task keeps its place; removing it leaves the place empty.
    using Place = std::shared_ptr<std::shared_ptr<Task>>;

    void Add(Task task) {
        const int tid = task.tid;
        byId_[tid] =
            order_.emplace_back(std::make_shared<std::shared_ptr<Task>>(std::make_shared<Task>(std::move(task))));
    }
    Task* Find(int tid) const {
        const auto found = byId_.find(tid);
        return found == byId_.end() ? nullptr : found->second->get();
    }
    bool Replace(Task task) {
        const auto found = byId_.find(task.tid);
        if (found != byId_.end()) *found->second = std::make_shared<Task>(std::move(task));
        return found != byId_.end();
    }
    bool Remove(int tid) {
        const auto removed = byId_.extract(tid);
        if (removed) removed.mapped()->reset();
        return !removed.empty();
    }
    void Clear() {
        for (const Place& place : order_) place->reset();
        byId_.clear();
    }
    /// The places for one pass: what a callback adds joins the next.
    std::vector<Place> Snapshot() {
        std::erase_if(order_, [](const Place& place) { return !*place; });
        return order_;
    }

private:
    std::vector<Place> order_;
    std::unordered_map<int, Place> byId_;
};

/// Schedules callbacks by time or by count of passes. A pass runs once per fixed step. Main thread only.
/// A callback may add, delete and replace any task, its own included.
class TimeSys final : public runtime::Object {
public:
    TimeSys();
    static TimeSys& Instance();

    /// Does nothing: tasks fire in the fixed step.
    void Update();
    /// One pass.
    void FixedUpdate();
    void CheckTimeTask();
    void CheckFrameTask();
    /// Ids go on from where they were.
    void ClearAllTimeTask();

    /// A count of 0 repeats for ever. Gives the task's id.
    int AddTimeTask(TaskCallback callBack, float delay, uint32_t count, PETimeUnit timeUnit, bool isRealtime);
    bool DeleteTimeTask(int tid);
    bool ReplaceTimeTask(int tid, TaskCallback callBack, float delay, int count, PETimeUnit timeUnit, bool isRealtime);

    int AddFrameTask(TaskCallback callBack, int delay, int count);
    bool DeleteFrameTask(int tid);
    bool ReplaceFrameTask(int tid, TaskCallback callBack, int delay, int count);

private:
    int GetTid();
    void RecycleTid();

    static inline std::shared_ptr<TimeSys> mInstance;

    std::mutex tidMutex_;
    int lastTid_ = 0;
    std::unordered_set<int> tidList;
    /// Ids to free at the end of the pass.
    std::vector<int> recTidList;
    TaskList<PETimeTask> taskTimeList;
    TaskList<PEFrameTask> taskFrameList;
    int64_t frameCounter = 0;
};

}  // namespace QX::Framework
