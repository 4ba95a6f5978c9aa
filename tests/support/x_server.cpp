/*
 * Runs Xvfb as a child process and acts as one of its clients, to find windows, read the screen
 * and click. The constructor waits for the display number on the server's output and only then
 * connects. The connection serves all later calls and has to be closed before the server stops.
 */
#include "support/x_server.h"

#include <bit>
#include <chrono>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "runtime/base/strings.h"

// Only declared in the header, which keeps Xlib's headers and their many macros out of the files
// that include it.
struct XServer::Connection {
    explicit Connection(const std::string& name) : display(XOpenDisplay(name.c_str())) {
        if (!display) throw std::runtime_error("cannot connect to the X server at " + name);
    }
    ~Connection() { XCloseDisplay(display); }

    Display* display;
};

bool XServer::IsInstalled() {
    // An unset PATH counts as empty, since a string cannot be made from a null pointer.
    for (const std::string& folder : runtime::Split(std::getenv("PATH") ? std::getenv("PATH") : "", ":")) {
        if (!folder.empty() && ::access((std::filesystem::path(folder) / "Xvfb").c_str(), X_OK) == 0) return true;
    }
    return false;
}

namespace {

/// The eight bits that a colour mask picks.
uint8_t Channel(unsigned long pixel, unsigned long mask) {
    // Pixel 0x123456 with mask 0x00FF00 leaves 0x3400, and shifting by the mask's 8 low zeros
    // gives 0x34. The mask must not be 0.
    return static_cast<uint8_t>((pixel & mask) >> std::countr_zero(mask));
}

}  // namespace

XServer::XServer(int width, int height) {
    // It picks a free display number itself, and writes it once it takes connections.
    server_ = std::make_unique<Process>(
        std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0",
                                 std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"});
    // Only from its output: it complains of each display number that another server holds, on its errors.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // The line feed shows that the number is complete: a lone "1" could be the start of "12".
    while (!runtime::Contains(server_->out(), "\n")) {
        if (server_->EndsWithin(std::chrono::seconds(0)) || std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the X server did not start:\n" + server_->err());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Output of "99" and a line feed becomes ":99".
    name_ = ":" + std::string(runtime::Trim(server_->out()));
    connection_ = std::make_unique<Connection>(name_);
}

XServer::~XServer() {
    // Closed while the server still runs, because Xlib by default ends the process when it finds
    // its connection broken.
    connection_.reset();
    // Killed, it would leave its lock and socket behind.
    server_->Signal(SIGTERM);
    // Waits for the server to exit, so that its clean-up is over before this object is gone.
    server_->Wait();
}

std::optional<unsigned long> XServer::WaitForWindow(const std::string& title) const {
    Display* display = connection_->display;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        // Gives the root's direct children only. That is enough here, as no window manager puts
        // windows inside frames of its own.
        XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
        std::optional<unsigned long> found;
        for (unsigned int i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            XWindowAttributes attributes;
            // A window can exist before it is shown; such a one is passed over and looked at again
            // in the next round.
            if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
                continue;
            if (XFetchName(display, children[i], &name) && name == title) found = children[i];
            if (name) XFree(name);
        }
        // Xlib allocates the list anew in each round, and the caller has to free it.
        if (children) XFree(children);
        if (found) return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

XServer::Area XServer::AreaOf(unsigned long window) const {
    Display* display = connection_->display;
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    int x = 0, y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, so the window's own corner is
    // translated to the root's coordinates instead.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

void XServer::Resize(unsigned long window, int width, int height) const {
    XResizeWindow(connection_->display, window, width, height);
    // Returns when the server has handled the request; the window's program may not have reacted
    // yet.
    XSync(connection_->display, False);
}

XServer::Picture XServer::Grab(Area area) const {
    Display* display = connection_->display;
    // Read from the root window, so the picture has whatever is visible there, overlapping windows
    // included. The area has to lie wholly on the screen, or the server refuses the request.
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), area.x, area.y, area.width, area.height, AllPlanes, ZPixmap);
    if (!image) throw std::runtime_error("cannot read the screen");
    Picture picture{area, {}};
    picture.pixels.reserve(static_cast<size_t>(area.width) * area.height);
    // Row by row, as Picture::At expects: in a picture 10 wide, the point (3, 2) is element 23.
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            picture.pixels.push_back({Channel(pixel, image->red_mask), Channel(pixel, image->green_mask),
                                      Channel(pixel, image->blue_mask), 255});
        }
    }
    XDestroyImage(image);
    return picture;
}

void XServer::Click(int x, int y) const {
    Display* display = connection_->display;
    // The pointer moves first, since button events happen wherever it is. Screen -1 means the one
    // it is on already.
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}
