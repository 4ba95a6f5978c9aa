#include "runtime/graphics/x_connection.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace runtime {
namespace {

bool lost = false;

/// Xlib calls it first on any lost connection, the window library's own included.
int NoteLoss(::Display*) {
    lost = true;
    return 0;
}

/// In place of Xlib's, which ends the process.
void KeepRunning(::Display*, void*) { lost = true; }

}  // namespace

void XConnection::Watch(SDL_Window* window) {
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
    if (!SDL_GetWindowWMInfo(window, &system) || system.subsystem != SDL_SYSWM_X11) return;
    XSetIOErrorHandler(NoteLoss);
    XSetIOErrorExitHandler(system.info.x11.display, KeepRunning, nullptr);
}

bool XConnection::isLost() { return lost; }

}  // namespace runtime
