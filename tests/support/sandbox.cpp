/*
 * Sets up the runtime for one test and drives it by hand. The constructor loads the sample's
 * settings, switches to a manual clock and starts gathering the log; after that, time moves and
 * frames run when a test asks for them. The Lua environment is made at first use and kept, so
 * globals last from one snippet to the next. Log texts are guarded by a mutex, as messages may
 * come from other threads.
 */
#include "support/sandbox.h"

#include <chrono>
#include <thread>

#include "core/calls/icall.h"
#include "core/config/settings.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "runtime/loop/loop.h"
#include "runtime/loop/time.h"
#include "support/process.h"

using namespace runtime;

Sandbox::Sandbox() {
    Settings::Current().Merge(files::Read(Built("sample/package/settings.json")), "the sample's settings");
    SetPlatform(Platform::Linux);
    Time::UseManualClock(startOfTime);
    ICall::Conf(std::make_unique<LCallInternal>());
    const auto collect = [this](const std::string& text, const std::string&, LogKind kind) {
        const std::lock_guard lock(logMutex_);
        logged_ += text + "\n";
        // Errors go into both texts, so Logged holds them as well.
        if (kind == LogKind::Error || kind == LogKind::Exception) errors_ += text + "\n";
    };
    Console::messageReceived().Add(collect, this);
}

Sandbox::~Sandbox() {
    // Shut down first, so that messages from the shutdown are still gathered. The listener must
    // then be removed, since it points to this object.
    Loop::Shutdown();
    Console::messageReceived().Remove(this);
}

void Sandbox::SetPlatform(Platform platform) {
    // Replaces the whole configuration, which is why the network and headless values are read back
    // and passed on.
    Application::Configure(
        {"test.app", "1.0", package.path(), data.path(), platform, Application::network(), Application::isHeadless()});
}

void Sandbox::RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        // The clock moves first, so the step already sees the new time.
        Time::Advance(frameTime);
        Loop::Step();
    }
}

// Rounded, because a quotient can fall just short: with frames of 0.1, 0.3 seconds gives
// 2.9999999999999996, which a plain cast would make 2 frames instead of 3.
void Sandbox::RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds / frameTime))); }

void Sandbox::RunUntil(const std::function<bool()>& condition, double step) {
    // Measured on the real clock, as the manual one says nothing about how long other threads
    // take. The short sleep in the loop gives them time to work.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Asked before the first frame, so nothing runs when the condition already holds.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the awaited condition never held");
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        Time::Advance(step);
        Loop::Step();
    }
}

script::Environment& Sandbox::lua() {
    if (!lua_) {
        lua_ = script::Environment::Create();
        lua_->Run("QX, Runtime = Shell.QX.Framework, Shell.Runtime", "test");
    }
    return *lua_;
}

std::string Sandbox::Lua(const std::string& source, const Values& arguments) { return RunIn(lua(), source, arguments); }

std::string Sandbox::RunIn(script::Environment& environment, const std::string& source, const Values& arguments) {
    std::vector<std::string> texts;
    // Several results become one text: nil and 1 give "nil 1".
    for (const Value& result : environment.Run(source, "test", nullptr, arguments))
        texts.push_back(result.IsNull() ? "nil" : result.ToText());
    return Join(texts, " ");
}

std::string Sandbox::LuaError(const std::string& source) {
    try {
        // Only script errors become text; other exceptions go on to the test.
        Lua(source);
        return "";
    } catch (const script::ScriptError& error) {
        return error.what();
    }
}

std::string Sandbox::Logged() const {
    // The copy to return is made while the lock is held.
    const std::lock_guard lock(logMutex_);
    return logged_;
}

std::string Sandbox::Errors() const {
    const std::lock_guard lock(logMutex_);
    return errors_;
}

// One more piece than there are matches: "one, two, three" split at ", " gives three pieces, so 2.
// Overlapping matches are not counted twice.
int Sandbox::CountLogged(const std::string& part) const { return static_cast<int>(Split(Logged(), part).size()) - 1; }

void Sandbox::ClearLog() {
    // One lock covers both texts, so no message can land in one and be cleared from the other.
    const std::lock_guard lock(logMutex_);
    logged_.clear();
    errors_.clear();
}
