/*
 * Looks for a direction in which a gap parts the two boxes. The lambda tries one direction at a
 * time and keeps the one with the least overlap; the first gap ends the search.
 */
#include "runtime/physics/box.h"

#include <limits>

namespace runtime {
namespace {

// Half the width of the box as seen along the direction, which must be of length one. The absolute
// values make the sign of an axis or a size irrelevant.
float ReachAlong(const OrientedBox& box, Vector3 direction) {
    return std::abs(Dot(box.axes[0], direction) * box.halfSize.x) +
           std::abs(Dot(box.axes[1], direction) * box.halfSize.y) +
           std::abs(Dot(box.axes[2], direction) * box.halfSize.z);
}

}  // namespace

// Two boxes are apart exactly when there is a gap along a face normal, or across one edge of each.
std::optional<Penetration> PenetrationOf(const OrientedBox& box, const OrientedBox& other) {
    Penetration least{{}, std::numeric_limits<float>::infinity()};
    const auto overlapsAlong = [&](Vector3 direction) {
        const float distance = Dot(box.center - other.center, direction);
        const float depth = ReachAlong(box, direction) + ReachAlong(other, direction) - std::abs(distance);
        // The normal points towards `box`. With centres at x = 0 and 1 and half sizes of 1, the
        // distance along x is -1, so the normal is -x and the depth is 1 + 1 - 1 = 1.
        if (depth < least.depth) least = {distance < 0 ? -direction : direction, depth};
        return depth >= 0;
    };
    for (int index = 0; index < 3; ++index) {
        if (!overlapsAlong(box.axes[index]) || !overlapsAlong(other.axes[index])) return std::nullopt;
    }
    for (const Vector3 edge : box.axes) {
        for (const Vector3 otherEdge : other.axes) {
            const Vector3 across = Cross(edge, otherEdge);
            // Parallel edges have a cross product near zero, which cannot be normalized.
            const bool parallel = across.magnitude() < 1e-4f;
            if (!parallel && !overlapsAlong(across.normalized())) return std::nullopt;
        }
    }
    return least;
}

}  // namespace runtime
