#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/graphics/color32.h"
#include "support/process.h"

/// An X server of its own with no window manager, as on a kiosk: nothing answers a window's requests to be moved,
/// resized or made full-screen. A test works it as a user would, through the server's test extension.
class XServer {
public:
    /// On the screen, from its top-left corner.
    struct Area {
        int x, y, width, height;
        bool operator==(const Area&) const = default;
    };
    /// What part of the screen showed, from its top-left corner.
    struct Picture {
        Area area;
        std::vector<runtime::Color32> pixels;
        runtime::Color32 At(int x, int y) const { return pixels[y * area.width + x]; }
    };

    /// False when there is no server program on this machine.
    static bool IsInstalled();

    /// Starts a server whose screen has that size; throws when it does not start.
    XServer(int width, int height);
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer();

    /// The value of DISPLAY for its clients.
    const std::string& name() const { return name_; }

    /// The first shown window of that title, once there is one; nothing after a minute.
    std::optional<unsigned long> WaitForWindow(const std::string& title) const;
    Area AreaOf(unsigned long window) const;
    /// As the window's own program would, since no window manager does it.
    void Resize(unsigned long window, int width, int height) const;

    Picture Grab(Area area) const;
    /// With the first mouse button, at a point of the screen.
    void Click(int x, int y) const;

private:
    struct Connection;

    std::unique_ptr<Process> server_;
    std::string name_;
    std::unique_ptr<Connection> connection_;
};
