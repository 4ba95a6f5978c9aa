#pragma once

#include <optional>
#include <string>

#include "runtime/base/event.h"

namespace runtime {

/// The points of a frame, in order, at which a subsystem does its own work.
enum class Phase {
    Contacts,  ///< After each fixed step.
    Input,     ///< Before native messages, starts and frames. The only one that also runs while paused.
    Tweens,    ///< After routines.
    Layout,    ///< After late frames: layout and meshes.
    Draw,
    FrameEnd,  ///< After end-of-frame routines and deferred destruction. No script is running.
    Shutdown,  ///< Once, after the scene has been destroyed and before the threads are joined.
};

/// When the frame after one that started at `due` is to start, at `rate` frames a second. A late frame has the
/// next start at once, but earns no burst of frames to catch up.
double NextFrameDue(double due, double now, int rate);

/// The main loop. An error in one callback is logged and the frame goes on.
class Loop {
public:
    static Event<>& On(Phase phase);

    /// One frame, without waiting.
    static void Step();
    /// Frames at the target rate, sleeping between them, until the program quits or that many have run.
    /// It keeps the time of `Time`, so a test with the manual clock runs at once.
    static void Run(std::optional<int64_t> frames = {});
    /// Tells the components that the program quits, destroys the scene, saves the preferences and joins the threads.
    static void Shutdown();

    static bool IsMainThread();
    /// From any thread: runs the action in the next frame, in the order of posting.
    static void Post(std::function<void()> action);
    /// From any thread: has the named object's components receive the message in the next frame.
    static void PostNativeMessage(std::string objectName, std::string message, std::string argument);

    /// Each tells the components when the state changes.
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);
};

}  // namespace runtime
