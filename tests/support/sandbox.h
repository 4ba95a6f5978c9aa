#pragma once

#include <mutex>
#include <optional>

#include "runtime/base/console.h"
#include "runtime/loop/application.h"
#include "runtime/scene/scene_object.h"
#include "script/environment.h"
#include "support/temp_folder.h"

/// The engine layer, set up for one test or benchmark: an empty package and data folder, the sample's settings,
/// a clock that only the test moves, and the console's lines collected. There can be one per process.
class Sandbox {
public:
    /// 2024-03-07 09:05:03 UTC, where the wall clock starts.
    static constexpr int64_t startOfTime = 1'709'802'303;
    /// One frame is one fixed step.
    static constexpr double frameTime = 0.02;

    Sandbox();
    ~Sandbox();

    void SetPlatform(runtime::Platform platform);

    void RunFrames(int count = 1);
    void RunSeconds(double seconds);
    /// Runs frames until the condition holds, for work on other threads; throws after half a minute of real time.
    /// The clock stands still unless `step` says how far each frame moves it.
    void RunUntil(const std::function<bool()>& condition, double step = 0);

    /// Runs a task to its end, and gives its result or throws its error.
    template <class T>
    T Await(runtime::Task<T> task) {
        const runtime::RoutineHandle handle = Add<runtime::Component>("Awaiter").StartRoutine(Finish(task));
        RunUntil([&] { return !handle.IsRunning(); });
        return task.await_resume();
    }

    /// A component on a new object.
    template <class T>
    T& Add(const std::string& objectName = "Object") {
        return runtime::SceneObject::Create(objectName).AddComponent<T>();
    }

    /// The test's own environment, in which `QX` and `Runtime` are short for their namespaces.
    script::Environment& lua();
    /// Runs a chunk there, and gives its results as text, divided by blanks.
    std::string Lua(const std::string& source, const runtime::Values& arguments = {});
    /// The message of the error that a chunk raises; "" when it raises none.
    std::string LuaError(const std::string& source);

    /// The console's lines so far, each ended by a line feed. The second has only errors and exceptions.
    std::string Logged() const;
    std::string Errors() const;
    int CountLogged(const std::string& part) const;
    void ClearLog();

    const TempFolder package;
    const TempFolder data;

protected:
    static std::string RunIn(script::Environment& environment, const std::string& source,
                             const runtime::Values& arguments = {});

private:
    template <class T>
    static runtime::Routine Finish(runtime::Task<T>& task) {
        struct Ended {
            runtime::Task<T>& task;
            bool await_ready() { return task.await_ready(); }
            void await_suspend(std::coroutine_handle<> awaiter) { task.await_suspend(awaiter); }
            void await_resume() {}
        } ended{task};
        co_await ended;
    }

    std::shared_ptr<script::Environment> lua_;
    mutable std::mutex logMutex_;
    std::string logged_;
    std::string errors_;
};
