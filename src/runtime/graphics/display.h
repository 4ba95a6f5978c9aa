#pragma once

#include "runtime/graphics/texture.h"

namespace runtime {

/// The window. While it is open, the loop takes input from it and draws into it; it closes with the loop.
class Display {
public:
    /// Opens at the size of `Screen`, off-screen when there is no desktop. Throws one line when it cannot draw.
    static void Open(const std::string& title);
    static bool isOpen();
    /// Whether its display has gone away, as when the X server ends. The program then quits, without drawing.
    static bool isLost();

    /// The frame drawn last. Throws when no display is open.
    static std::shared_ptr<Texture> Capture();
    /// Of the frame drawn last.
    static int drawCalls();
};

}  // namespace runtime
