#pragma once

#include <array>
#include <optional>

#include "runtime/base/math.h"

namespace runtime {

/// A box in the world, turned any way.
struct OrientedBox {
    Vector3 center;
    /// Of length one.
    std::array<Vector3, 3> axes;
    Vector3 halfSize;
};

/// The shortest move that takes one box out of another.
struct Penetration {
    Vector3 normal;
    float depth = 0;
};

/// Nothing when the boxes are apart. Boxes that only touch have a depth of zero.
std::optional<Penetration> PenetrationOf(const OrientedBox& box, const OrientedBox& other);

}  // namespace runtime
