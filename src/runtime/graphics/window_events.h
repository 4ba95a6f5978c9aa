#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/base/math.h"

union SDL_Event;

namespace runtime {

/// Passes on what happens to the window: pointers to `Input`, and focus, minimising and closing to the loop.
class WindowEvents {
public:
    void Handle(const SDL_Event& event, Vector2 windowSize);

private:
    void HandleFinger(const SDL_Event& event);
    void HandleWindow(const SDL_Event& event);

    Vector2 mouse_;
    /// The system's name for the finger that has each number.
    std::vector<std::optional<int64_t>> fingers_;
};

}  // namespace runtime
