#pragma once

#include <cstdint>

#include "runtime/base/math.h"

namespace runtime {

/// A colour of 8 bits a channel, as vertices and pixels hold it. Files and scripts may give a `Color` for it.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Color32&) const = default;
};

constexpr Color32 white32{255, 255, 255, 255};

/// Clamps each channel and rounds it to the nearest step, halves to even.
Color32 ToColor32(Color color);
constexpr Color ToColor(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

bool Coerce(const Value& value, Color32& color);

}  // namespace runtime
