#include "runtime/graphics/display.h"

#include <dlfcn.h>
#include <link.h>

#include <SDL.h>
#include <fmt/core.h>

#include "runtime/base/console.h"
#include "runtime/graphics/painter.h"
#include "runtime/graphics/window_events.h"
#include "runtime/graphics/window_size.h"
#include "runtime/graphics/x_connection.h"
#include "runtime/loop/application.h"
#include "runtime/loop/loop.h"
#include "runtime/loop/screen.h"

namespace runtime {
namespace {

constexpr const char* offScreenDriver = "offscreen";

[[noreturn]] void ThrowNoContext() {
    throw std::runtime_error(
        fmt::format("cannot draw with OpenGL ES 3 ({}); --headless runs without drawing", SDL_GetError()));
}

class Video {
public:
    Video() {
        // The program has its own handlers, and tells fingers from the mouse itself.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        // The environment's own choice of driver goes before this one.
        if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, offScreenDriver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) ThrowNoContext();
    }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    bool isOffScreen() const { return std::string_view(SDL_GetCurrentVideoDriver()) == offScreenDriver; }
};

SDL_Window* NewWindow(const std::string& title) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    const Uint32 flags = SDL_WINDOW_OPENGL | (Screen::isSizeFixed ? 0 : SDL_WINDOW_RESIZABLE);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          Screen::width(), Screen::height(), flags);
    if (!window) ThrowNoContext();
    return window;
}

/// Keeps the GL driver that a context loaded until the process ends. Unloading it when the display closes would gain
/// nothing, and would leave what its own caches hold looking lost to a leak check.
void KeepGraphicsDriver() {
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void*) {
            const std::string_view name = library->dlpi_name;
            if (name.find("_dri.so") != name.npos || name.find("libEGL_") != name.npos)
                ::dlopen(library->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

SDL_GLContext NewContext(SDL_Window* window) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) ThrowNoContext();
    KeepGraphicsDriver();
    // The loop sets the pace.
    SDL_GL_SetSwapInterval(0);
    return context;
}

Uint32 WantedFullScreenFlag() {
    if (!Screen::fullScreen) return 0;
    return Screen::fullScreenMode == FullScreenMode::Exclusive ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_FULLSCREEN_DESKTOP;
}

class Window {
public:
    explicit Window(const std::string& title)
        : window_(Watched(NewWindow(title)), SDL_DestroyWindow),
          context_(NewContext(window_.get()), SDL_GL_DeleteContext) {
        painter.Resize(Screen::width(), Screen::height());
    }

    void TakeEvents() {
        if (XConnection::isLost()) return;
        FollowScreenSettings();
        for (SDL_Event event; !XConnection::isLost() && SDL_PollEvent(&event);) events_.Handle(event, size_.window);
    }

    void Draw() {
        frame.Compose();
        painter.Resize(Screen::width(), Screen::height());
        painter.Paint(frame);
        if (XConnection::isLost()) return;
        if (!video_.isOffScreen()) {
            painter.Present(static_cast<int>(size_.drawable.x), static_cast<int>(size_.drawable.y));
        }
        SDL_GL_SwapWindow(window_.get());
    }

private:
    static SDL_Window* Watched(SDL_Window* window) {
        XConnection::Watch(window);
        return window;
    }

    void FollowScreenSettings() {
        if (const bool maySleep = Screen::sleepTimeout != Screen::neverSleep; maySleep != SDL_IsScreenSaverEnabled()) {
            maySleep ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
        }
        const bool followsWindow = !Screen::isSizeFixed && !video_.isOffScreen();
        if (const Uint32 flag = WantedFullScreenFlag(); followsWindow && std::exchange(fullScreenFlag_, flag) != flag) {
            SDL_SetWindowFullscreen(window_.get(), flag);
        }
        if (XConnection::isLost()) return;
        // Whatever became of that request, the screen is the window that there is.
        size_ = WindowSize::Of(window_.get());
        if (followsWindow) Screen::SetSize(static_cast<int>(size_.drawable.x), static_cast<int>(size_.drawable.y));
    }

    Video video_;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
    std::unique_ptr<void, void (*)(SDL_GLContext)> context_;
    WindowEvents events_;
    Uint32 fullScreenFlag_ = 0;
    WindowSize size_ = WindowSize::Of(window_.get());

public:
    // After the context, which the painter needs.
    Painter painter;
    Frame frame;
};

std::unique_ptr<Window> window;
/// A window whose display is gone: closing it would wait for ever on the dead connection, so it is left to the end of
/// the process, still reachable.
Window* abandoned = nullptr;

/// Once, after the call that met the loss: the program ends in its usual way.
void NoticeLoss() {
    static bool noticed = false;
    if (!XConnection::isLost() || std::exchange(noticed, true)) return;
    Console::LogError("the display is lost; quitting");
    Application::Quit();
}

void Close() {
    for (const Phase phase : {Phase::Input, Phase::Draw, Phase::Shutdown}) Loop::On(phase).Remove(&window);
    if (XConnection::isLost()) abandoned = window.release();
    window.reset();
}

}  // namespace

void Display::Open(const std::string& title) {
    if (window) return;
    window = std::make_unique<Window>(title);
    Loop::On(Phase::Input)
        .Add(
            [] {
                window->TakeEvents();
                NoticeLoss();
            },
            &window);
    Loop::On(Phase::Draw)
        .Add(
            [] {
                window->Draw();
                NoticeLoss();
            },
            &window);
    Loop::On(Phase::Shutdown).Add(Close, &window);
}

bool Display::isOpen() { return window != nullptr; }

bool Display::isLost() { return XConnection::isLost(); }

std::shared_ptr<Texture> Display::Capture() {
    if (!window) throw std::runtime_error("there is no picture of the screen when running headless");
    return window->painter.Read();
}

int Display::drawCalls() { return window ? window->frame.batchCount() : 0; }

}  // namespace runtime
