#include "app/player.h"

#include <fmt/core.h>

#include "runtime/base/console.h"
#include "runtime/base/strings.h"
#include "runtime/graphics/display.h"
#include "runtime/input/input.h"
#include "runtime/input/raycast.h"
#include "runtime/io/files.h"
#include "runtime/loop/application.h"
#include "runtime/loop/time.h"
#include "runtime/scene/scene_object.h"

namespace app {
namespace {

constexpr double patience = 30;

/// False while there is no such active object.
bool Click(const std::string& path) {
    const runtime::SceneObject* object = runtime::SceneObject::Find(path);
    if (!object) return false;
    // Both in one frame, so that an object that moves cannot slip away between them.
    using Pointer = runtime::PointerInput;
    for (const Pointer::Kind kind : {Pointer::Press, Pointer::Release}) {
        runtime::Input::Feed({kind, runtime::ScreenCentreOf(*object)});
    }
    return true;
}

void Shoot(const std::string& file) {
    if (!runtime::Display::isOpen()) throw std::runtime_error("nothing is drawn with --headless");
    runtime::files::Replace(file, runtime::Display::Capture()->EncodeToPng());
}

}  // namespace

Player::Player(const std::string& file) {
    int number = 0;
    for (const std::string& text : runtime::Split(runtime::files::Read(file), "\n")) {
        const std::string origin = fmt::format("{}:{}", file, ++number);
        const std::string_view line = runtime::Trim(text);
        if (line.empty() || line.starts_with('#')) continue;
        const std::string verb(line.substr(0, line.find_first_of(" \t")));
        const std::string argument(runtime::Trim(line.substr(verb.size())));
        const bool isStep = argument.empty() ? verb == "quit" : verb == "wait" || verb == "click" || verb == "shot";
        if (!isStep) throw std::runtime_error(fmt::format("{}: '{}' is not a step", origin, line));
        steps_.push_back({origin, verb, argument});
    }
}

void Player::Advance() {
    if (next_ == steps_.size() || runtime::Application::isQuitting()) return;
    const Step& step = steps_[next_];
    try {
        if (Attempt(step)) {
            ++next_;
            stepStart_ = runtime::Time::realTime();
        } else if (runtime::Time::realTime() - stepStart_ > patience) {
            throw std::runtime_error(fmt::format("still waiting after {} s", patience));
        }
    } catch (const std::exception& error) {
        runtime::Console::LogError(fmt::format("{}: {} {}: {}", step.origin, step.verb, step.argument, error.what()));
        failed_ = true;
        runtime::Application::Quit();
    }
}

bool Player::Attempt(const Step& step) {
    if (step.verb == "wait") return runtime::SceneObject::Find(step.argument);
    if (step.verb == "click") return Click(step.argument);
    step.verb == "shot" ? Shoot(step.argument) : runtime::Application::Quit();
    return true;
}

}  // namespace app
