#pragma once

#include "runtime/base/math.h"

struct SDL_Window;

namespace runtime {

/// A window's size as the window system has it, at least one pixel each way.
struct WindowSize {
    /// In the units of pointer positions.
    Vector2 window;
    /// In pixels of what is drawn into it.
    Vector2 drawable;

    /// The window library takes a request for full screen as granted and reports the screen's size from then on,
    /// even where no window manager answers it (a bare X server, a kiosk) and the window stays as it was. So on X
    /// the size is asked of the server itself.
    static WindowSize Of(SDL_Window* window);
};

}  // namespace runtime
