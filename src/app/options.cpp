/*
 * Turns the command line into options for the shell. CLI11 calls a small parser for each value
 * that needs one, and these throw with a message that names the option. What depends on two
 * options is checked once all arguments have been read. A request for help yields no options,
 * while errors leave as exceptions for the caller to handle.
 */
#include "app/options.h"

#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include "runtime/base/strings.h"
#include "runtime/loop/screen.h"

namespace app {
namespace {

using runtime::Network;
using runtime::Platform;

constexpr int largestSide = 16384;

Options::Size ParseSize(const std::string& text) {
    const std::vector<std::string> sides = runtime::Split(text, "x");
    // A side that is not a number becomes 0 and is refused below with the sizes that are too
    // small.
    const int width = runtime::ParseInt32(sides.front()).value_or(0);
    const int height = runtime::ParseInt32(sides.back()).value_or(0);
    // The count of sides matters as well: "800" alone would be both front and back, and "1x2x3"
    // would pass as 1 by 3.
    if (sides.size() != 2 || std::min(width, height) < 1 || std::max(width, height) > largestSide) {
        throw std::invalid_argument("--screen: '" + text + "' is not a size such as 1334x750");
    }
    return {width, height};
}

Options::Area ParseArea(const std::string& text) {
    const std::vector<std::string> parts = runtime::Split(text, ",");
    std::vector<int> numbers;
    for (const std::string& part : parts) {
        // Parts that are not numbers are left out here, and the counts below then no longer match.
        if (const std::optional<int> number = runtime::ParseInt32(part)) numbers.push_back(*number);
    }
    // Both counts are needed: "0,0,a,1334,750" holds four numbers but has five parts. They are
    // tested first, so that the width and height are read only when they exist. A negative corner
    // passes here and is refused by `CheckInside`.
    if (parts.size() != 4 || numbers.size() != 4 || std::min(numbers[2], numbers[3]) < 1) {
        throw std::invalid_argument("--safe-area: '" + text + "' is not an area such as 0,0,1334,750");
    }
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

/// The safe area is part of the screen: that of --screen, or the window's first size.
void CheckInside(const std::string& text, const Options::Area& area, const Options::Size& screen) {
    // The position is subtracted from the screen's side, since adding it to the width could
    // overflow for a value near the largest int. The corner is known not to be negative by then,
    // so the subtraction cannot.
    const bool inside =
        area.x >= 0 && area.y >= 0 && area.width <= screen.width - area.x && area.height <= screen.height - area.y;
    if (inside) return;
    throw std::invalid_argument(
        fmt::format("--safe-area: '{}' does not lie inside the {}x{} screen", text, screen.width, screen.height));
}

/// A count of frames: digits only, since CLI11's own check would print the range of a double.
const CLI::Validator frameCount(
    [](const std::string& text) {
        const bool isCount = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        // For CLI11 an empty string means that the value is valid; other text is the error
        // message.
        return isCount ? std::string() : "'" + text + "' is not a count of frames";
    },
    "COUNT");

template <class T>
void AddChoice(CLI::App& parser, const char* name, T& target, std::map<std::string, T> choices, const char* help) {
    // The callback runs during parsing, long after this function has returned. The choices are
    // therefore copied into it, and the target, held by reference, has to outlive the parse. The
    // membership check comes first, so `at` finds its key.
    const auto choose = [&target, choices](const std::string& choice) { target = choices.at(choice); };
    parser.add_option_function<std::string>(name, choose, help)->check(CLI::IsMember(choices));
}

}  // namespace

std::optional<Options> Options::Parse(int argc, const char* const* argv) {
    Options options;
    CLI::App parser("The client shell of a mobile game platform.", "qxshell");
    // So that a wrapper's defaults can be given again.
    parser.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    parser.add_option("--package", options.package, "The application package: a folder or a zip")->required();
    parser.add_option("--data", options.data, "The writable data folder")->required();
    parser.add_option("--settings", options.settings, "Settings to lay over those of the package");
    AddChoice(parser, "--platform", options.platform,
              {{"linux", Platform::Linux},
               {"windows", Platform::Windows},
               {"android", Platform::Android},
               {"ios", Platform::IOS},
               {"webgl", Platform::WebGL}},
              "The platform to behave as");
    AddChoice(parser, "--network", options.network,
              {{"wifi", Network::Wifi}, {"carrier", Network::Carrier}, {"none", Network::None}},
              "The state of the network to report");
    parser.add_option_function<std::string>(
        "--screen", [&](const std::string& size) { options.screen = ParseSize(size); }, "A fixed screen size, as WxH");
    std::string safeArea;
    parser.add_option_function<std::string>(
        "--safe-area",
        [&](const std::string& area) {
            options.safeArea = ParseArea(area);
            // The text is kept as it was given, for the message of the later check.
            safeArea = area;
        },
        "The part of the screen that no notch hides, as X,Y,W,H in pixels from the lower left");
    parser.add_flag("--headless", options.headless, "Run everything but drawing and sound");
    parser.add_option("--frames", options.frames, "Quit after this many frames")->check(frameCount);
    parser.add_option("--play", options.play, "Act as a user, following the steps in this file");
    try {
        parser.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        // Prints the help text; only this case is caught, so parse errors go on to the caller.
        parser.exit(help);
        return std::nullopt;
    }
    // This waits until parsing is over because `--screen` may be given after `--safe-area`.
    if (options.safeArea) {
        CheckInside(safeArea, *options.safeArea,
                    options.screen.value_or(Size{runtime::Screen::width(), runtime::Screen::height()}));
    }
    return options;
}

}  // namespace app
