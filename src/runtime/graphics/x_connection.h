#pragma once

struct SDL_Window;

namespace runtime {

/// Watches the connection to the X server that a window is on. When a server goes away, Xlib's own answer is to end
/// the process from inside whatever call met the dead connection, with that connection locked: the exit handlers
/// that then close the window wait on it for ever. Watched, a lost connection is only noted, and the calls that meet
/// it return; from then on nothing may touch the window or the window library again.
class XConnection {
public:
    /// Does nothing for a window that is not on X.
    static void Watch(SDL_Window* window);
    /// Whether a watched connection has been lost. Main thread only, as are all calls into the window library.
    static bool isLost();
};

}  // namespace runtime
