#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "core/containers/id_table.h"
#include "runtime/base/object.h"

namespace QX::Framework {

enum class PETimeUnit { Millsecond = 0, Second = 1, Minute = 2, Hour = 3, Day = 4 };

/// Takes the id of the task that fires.
using TaskCallback = std::function<void(int)>;

struct PETimeTask {
    PETimeTask();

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
    PEFrameTask();

    int tid;
    TaskCallback callBack;
    /// The pass at or after which it fires.
    int64_t deskFrame;
    int delay;
    /// Firings left; 0 for ever.
    int count;
};

/// Where the task of an id in use is: in which list, at which place. `kind` 0 is an id whose task has ended
/// and which is freed at the end of the pass.
struct TaskPlace {
    TaskPlace();

    uint32_t kind : 2 = 0;
    uint32_t at : 30 = 0;
};
using TaskIds = IdTable<TaskPlace>;

/// Tasks of one kind in the order in which they joined, each found by id in constant time through the ids in use,
/// which both kinds share. A task keeps its place when it is replaced; a removed one leaves its place empty until
/// a later walk begins. The places come in blocks, so that a long list never moves as it grows.
template <class Task>
class TaskList {
public:
    TaskList(TaskIds& ids, uint32_t kind) : ids_(ids), kind_(kind) {}

    /// The id must be free.
    void Add(Task task) {
        TaskPlace place;
        place.kind = kind_;
        place.at = static_cast<uint32_t>(order_.size());
        ids_.Set(task.tid, place);
        order_.push_back({std::move(task), ++stamps_});
    }
    Task* Find(int tid) {
        const TaskPlace* place = ids_.Find(tid);
        return place && place->kind == kind_ ? &*order_[place->at].task : nullptr;
    }
    bool Replace(Task task) {
        const TaskPlace* place = ids_.Find(task.tid);
        if (!place || place->kind != kind_) return false;
        order_[place->at] = {std::move(task), ++stamps_};
        return true;
    }
    /// Keeps the id in use.
    bool Remove(int tid) {
        TaskPlace* place = ids_.Find(tid);
        if (!place || place->kind != kind_) return false;
        order_[place->at].task.reset();
        place->kind = 0;
        ++empty_;
        return true;
    }
    /// Leaves the ids to the caller.
    void Clear() {
        order_.clear();
        empty_ = 0;
        ++clears_;
    }

    /// Walks the tasks listed when it begins, in order, calling `visit(place)` with each place that is still
    /// filled. A task added meanwhile joins the next walk; after a clear the walk stops.
    template <class Visit>
    void Walk(Visit&& visit) {
        if (walks_ == 0 && empty_ * 2 > order_.size()) Compact();
        // A walk inside a walk must not move the places that the outer one is at.
        struct Walking {
            explicit Walking(int& walks) : walks(++walks) {}
            ~Walking() { --walks; }
            int& walks;
        } walking(walks_);
        const size_t count = order_.size();
        const uint64_t clears = clears_;
        for (size_t at = 0; at < count && clears_ == clears; ++at) {
            if (order_[at].task) visit(at);
        }
    }
    /// During a walk: the task at a place, or null once it is removed.
    Task* At(size_t at) { return at < order_.size() && order_[at].task ? &*order_[at].task : nullptr; }
    /// Tells apart the tasks that have filled a place in turn.
    uint64_t StampAt(size_t at) const { return at < order_.size() ? order_[at].stamp : 0; }
    uint64_t clears() const { return clears_; }

private:
    struct Place {
        std::optional<Task> task;
        uint64_t stamp;
    };

    void Compact() {
        std::erase_if(order_, [](const Place& place) { return !place.task; });
        for (size_t at = 0; at < order_.size(); ++at) ids_.Find(order_[at].task->tid)->at = static_cast<uint32_t>(at);
        empty_ = 0;
    }

    TaskIds& ids_;
    const uint32_t kind_;
    std::deque<Place> order_;
    size_t empty_ = 0;
    uint64_t stamps_ = 0;
    uint64_t clears_ = 0;
    int walks_ = 0;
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
    /// Ids in use, also of tasks that ended in this pass.
    TaskIds tidList;
    /// Ids to free at the end of the pass.
    std::vector<int> recTidList;
    TaskList<PETimeTask> taskTimeList{tidList, 1};
    TaskList<PEFrameTask> taskFrameList{tidList, 2};
    int64_t frameCounter = 0;
};

}  // namespace QX::Framework
