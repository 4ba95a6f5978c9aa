#pragma once

#include "runtime/base/math.h"

namespace runtime {

/// Where content sits in a rectangle that has room to spare.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// The share of the spare room that lies to the left of the content, and the share above it.
constexpr Vector2 SpareRoomBefore(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    return {Clamp01(index % 3 * 0.5f), Clamp01(index / 3 * 0.5f)};
}

}  // namespace runtime
