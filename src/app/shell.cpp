#include "app/shell.h"

#include <csignal>

#include <unistd.h>

#include <fmt/core.h>

#include "app/player.h"
#include "core/config/settings.h"
#include "runtime/assets/asset_bundle.h"
#include "runtime/graphics/display.h"
#include "runtime/io/files.h"
#include "runtime/io/local_address.h"
#include "runtime/io/web_request.h"
#include "runtime/java/java_vm.h"
#include "runtime/loop/loop.h"
#include "runtime/loop/screen.h"
#include "runtime/scene/scenes.h"
#include "script/interruption.h"

namespace app {
namespace {

namespace files = runtime::files;
using runtime::Loop;

enum ExitStatus { Quit = 0, FailedStep = 1, BadInput = 2, LostDisplay = 3 };

void ReadSettings(const std::string& package, const std::string& overlay) {
    if (!files::IsFolder(package) && !files::IsFile(package)) throw std::runtime_error(package + ": no such package");
    const std::string packaged = runtime::local::PackageAddress(package, "settings.json");
    if (!runtime::local::Exists(packaged)) throw std::runtime_error(package + ": the package has no settings.json");
    Settings::Current().Merge(runtime::local::Read(packaged), package + "/settings.json");
    if (!overlay.empty()) Settings::Current().Merge(files::Read(overlay), overlay);
}

/// Only what is safe in a signal handler. The first signal quits and stops the scripts, which may be busy or
/// waiting; a second one, as when the shutdown itself hangs, ends the program at once.
void OnSignal(int signal) {
    // Scripts run on the main thread, and may be stopped only between two of its steps.
    if (::gettid() != ::getpid()) {
        ::tgkill(::getpid(), ::getpid(), signal);
        return;
    }
    static volatile std::sig_atomic_t received = 0;
    if (received) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    received = 1;
    runtime::Application::Quit();
    script::Interruption::Raise("interrupted!");
}

void HandleSignals() {
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    // Without restarts, so that the call that the main thread waits in, such as a script's read of a pipe, returns.
    action.sa_flags = 0;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM}) sigaddset(&action.sa_mask, signal);
    for (const int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
    // A closed socket or pipe is reported by the write that meets it.
    std::signal(SIGPIPE, SIG_IGN);
}

ExitStatus RunScenes(const Options& options) {
    const auto player = options.play.empty() ? nullptr : std::make_shared<Player>(options.play);
    if (player) Loop::On(runtime::Phase::FrameEnd).Add([player] { player->Advance(); });
    if (!options.headless) runtime::Display::Open("qxshell");
    runtime::Scenes::Load("Start");
    Loop::Run(options.frames);
    // The shutdown runs the scripts' farewells.
    script::Interruption::Clear();
    if (player && player->failed()) return FailedStep;
    return runtime::Display::isLost() ? LostDisplay : Quit;
}

}  // namespace

void Configure(const Options& options) {
    const std::string package = files::Absolute(options.package);
    ReadSettings(package, options.settings);
    files::CreateFolders(options.data);

    const auto& application = Settings::Current().application;
    runtime::Application::Configure({application.identifier, application.version, package,
                                     files::Absolute(options.data), options.platform, options.network,
                                     options.headless});
    runtime::JavaVm::SetClassPath(Settings::Current().android.classPath);
    runtime::WebRequest::replyLimit = Settings::Current().http.replyLimit;
    runtime::AssetBundle::entryLimit = Settings::Current().bundles.entryLimit;
    runtime::WebRequest::slowestSpeed = Settings::Current().http.slowestSpeed;
    runtime::WebRequest::speedWindow = static_cast<float>(Settings::Current().http.speedWindow);
    if (options.screen) runtime::Screen::SetSize(options.screen->width, options.screen->height);
    runtime::Screen::isSizeFixed = options.screen.has_value();
    if (const auto& area = options.safeArea) {
        runtime::Screen::SetSafeArea(runtime::Rect{static_cast<float>(area->x), static_cast<float>(area->y),
                                                   static_cast<float>(area->width), static_cast<float>(area->height)});
    }
}

int Run(int argc, const char* const* argv) {
    HandleSignals();
    int status = Quit;
    try {
        if (const std::optional<Options> options = Options::Parse(argc, argv)) {
            Configure(*options);
            status = RunScenes(*options);
        }
    } catch (const std::exception& error) {
        fmt::print(stderr, "qxshell: {}\n", error.what());
        status = BadInput;
    }
    Loop::Shutdown();
    // A script's `os.exit`, even from its farewell, gives the status of a run that otherwise ends as a quit.
    return status == Quit ? runtime::Application::exitStatus() : status;
}

}  // namespace app
