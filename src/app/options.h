#pragma once

#include <optional>
#include <string>

#include "runtime/loop/application.h"

namespace app {

/// The command line.
struct Options {
    struct Size {
        int width, height;
    };
    /// In pixels, from the lower-left corner of the screen.
    struct Area {
        int x, y, width, height;
    };

    /// Gives nothing after printing the help. Throws a one-line error for a bad command line.
    static std::optional<Options> Parse(int argc, const char* const* argv);

    std::string package;
    std::string data;
    std::string settings;
    runtime::Platform platform = runtime::Platform::Linux;
    runtime::Network network = runtime::Network::Wifi;
    std::optional<Size> screen;
    /// The whole screen when not given.
    std::optional<Area> safeArea;
    bool headless = false;
    std::optional<int64_t> frames;
    std::string play;
};

}  // namespace app
