#include "runtime/loop/loop.h"

#include <mutex>

#include <unistd.h>

#include "runtime/base/console.h"
#include "runtime/input/input.h"
#include "runtime/io/preferences.h"
#include "runtime/io/transfer.h"
#include "runtime/loop/application.h"
#include "runtime/loop/scheduler.h"
#include "runtime/loop/thread_pool.h"
#include "runtime/loop/time.h"
#include "runtime/scene/world.h"

namespace runtime {
namespace {

std::mutex postedMutex;
std::vector<std::function<void()>> posted;
bool isPaused = false;
bool isFocused = true;

std::vector<std::function<void()>> TakePosted() {
    const std::lock_guard lock(postedMutex);
    return std::exchange(posted, {});
}

}  // namespace

Event<>& Loop::On(Phase phase) {
    static Event<> events[static_cast<int>(Phase::Shutdown) + 1];
    return events[static_cast<int>(phase)];
}

void Loop::Step() {
    if (isPaused && !Application::runInBackground) return On(Phase::Input).RaiseGuarded();

    World& world = World::Get();
    for (int steps = Time::BeginFrame(); steps > 0; --steps) {
        world.Visit(Callback::FixedStep);
        On(Phase::Contacts).RaiseGuarded();
    }
    On(Phase::Input).RaiseGuarded();
    Input::BeginFrame();
    for (const auto& action : TakePosted()) Guarded(action);
    world.RunStarts();
    world.Visit(Callback::Frame);
    Scheduler::RunFrame();
    On(Phase::Tweens).RaiseGuarded();
    world.Visit(Callback::LateFrame);
    On(Phase::Layout).RaiseGuarded();
    On(Phase::Draw).RaiseGuarded();
    Scheduler::RunEndOfFrame();
    world.EndFrame();
    On(Phase::FrameEnd).RaiseGuarded();
}

double NextFrameDue(double due, double now, int rate) { return rate > 0 ? std::max(due + 1.0 / rate, now) : now; }

void Loop::Run(std::optional<int64_t> frames) {
    double due = Time::realTime();
    for (int64_t frame = 0; !Application::isQuitting() && frame != frames; ++frame) {
        Time::SleepUntil(due);
        Step();
        due = NextFrameDue(due, Time::realTime(), Application::targetFrameRate);
    }
}

void Loop::Shutdown() {
    Application::Quit();
    World::Get().Broadcast([](Component& component) { component.OnQuit(); });
    World::Get().Clear();
    On(Phase::Shutdown).RaiseGuarded();
    Preferences::Save();
    HttpWorker::Stop();
    ThreadPool::Stop();
    TakePosted();
}

bool Loop::IsMainThread() {
    thread_local const bool isMain = ::gettid() == ::getpid();
    return isMain;
}

void Loop::Post(std::function<void()> action) {
    const std::lock_guard lock(postedMutex);
    posted.push_back(std::move(action));
}

void Loop::PostNativeMessage(std::string objectName, std::string message, std::string argument) {
    Post([objectName = std::move(objectName), message = std::move(message), argument = std::move(argument)] {
        SceneObject* target = SceneObject::Find(objectName);
        if (target && target->Send(message, argument)) return;
        // Without the argument, which may hold a token.
        Console::LogError("the message " + message + " for " + objectName + " has no receiver");
    });
}

void Loop::SetPaused(bool paused) {
    if (std::exchange(isPaused, paused) == paused) return;
    World::Get().Broadcast([paused](Component& component) { component.OnPause(paused); });
}

void Loop::SetFocused(bool focused) {
    if (std::exchange(isFocused, focused) == focused) return;
    World::Get().Broadcast([focused](Component& component) { component.OnFocus(focused); });
}

}  // namespace runtime
