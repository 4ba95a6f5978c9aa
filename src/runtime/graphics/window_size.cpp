/*
 * Measures a window both in pointer units and in drawable pixels, asking the X server first for a
 * window on X and SDL in all other cases.
 */
#include "runtime/graphics/window_size.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_syswm.h>

namespace runtime {
namespace {

Vector2 AtLeastOne(int width, int height) {
    return {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
}

}  // namespace

WindowSize WindowSize::Of(SDL_Window* window) {
    SDL_SysWMinfo system;
    // `SDL_GetWindowWMInfo` checks this version and fails if it is not filled in beforehand.
    SDL_VERSION(&system.version);
    if (SDL_GetWindowWMInfo(window, &system) && system.subsystem == SDL_SYSWM_X11) {
        ::Window root = 0;
        int x = 0, y = 0;
        unsigned int width = 0, height = 0, border = 0, depth = 0;
        // Zero means that the request failed; SDL's own sizes below then serve instead.
        if (XGetGeometry(system.info.x11.display, system.info.x11.window, &root, &x, &y, &width, &height, &border,
                         &depth)) {
            // X has no scaling of its own: a pointer's position is a pixel of the window.
            const Vector2 size = AtLeastOne(static_cast<int>(width), static_cast<int>(height));
            return {size, size};
        }
    }
    int width = 0, height = 0, pixelsAcross = 0, pixelsDown = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_GL_GetDrawableSize(window, &pixelsAcross, &pixelsDown);
    return {AtLeastOne(width, height), AtLeastOne(pixelsAcross, pixelsDown)};
}

}  // namespace runtime
