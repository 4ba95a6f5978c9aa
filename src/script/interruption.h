#pragma once

#include <atomic>

struct lua_Debug;
struct lua_State;

namespace script {

/// Stops every script, wherever it is, so that the program can end: on a signal, or when a script ends the
/// program. Once raised, every Lua state that it reaches raises a Lua error at its next instruction, as Lua's own
/// interpreter does on an interrupt, and every native wait that a script can start returns with that error. That
/// holds until `Clear`, so that a script that catches the error cannot go on.
class Interruption {
public:
    /// Main thread only, from a signal handler too, where everything that it calls is safe. The text, which the
    /// errors give, has to outlive the interruption.
    static void Raise(const char* text);
    /// Main thread, once no script is running: scripts run as before, with the hooks that they had set.
    static void Clear();
    /// A descriptor that can be read while an interruption is raised, for a native wait to poll besides its own.
    static int descriptor();
    /// Raises the Lua error when an interruption is raised.
    static void Check(lua_State* state);
};

/// While it lives, an interruption ends any wait on the socket, even one that goes on through signals, as the socket
/// library's own waits do: the socket is closed, and a stream socket that was never connected takes its descriptor,
/// so that every later call on it fails at once. Main thread only.
class SocketWait {
public:
    explicit SocketWait(int socket);
    SocketWait(const SocketWait&) = delete;
    SocketWait& operator=(const SocketWait&) = delete;
    ~SocketWait();

private:
    int before_;
};

/// A Lua state that an interruption reaches for as long as this lives: each environment's own, and each coroutine
/// while it runs. Main thread only.
class Interruptible {
public:
    explicit Interruptible(lua_State* state);
    Interruptible(const Interruptible&) = delete;
    Interruptible& operator=(const Interruptible&) = delete;
    ~Interruptible();

private:
    friend class Interruption;

    /// Keeps the script's own hook, and sets the one that stops it.
    void Hook();
    void Unhook();

    lua_State* state_;
    /// The handler walks the list by these alone.
    std::atomic<Interruptible*> next_ = nullptr;
    Interruptible* previous_ = nullptr;
    /// The script's own hook, while the state is stopped.
    void (*savedHook_)(lua_State*, lua_Debug*) = nullptr;
    int savedMask_ = 0;
    int savedCount_ = 0;
    std::atomic<bool> hooked_ = false;
};

}  // namespace script
