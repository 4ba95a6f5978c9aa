#pragma once

#include <random>

namespace runtime {

/// Evenly spread between the bounds. For looks, not for secrets, and for the main thread only.
inline float RandomBetween(float lowest, float highest) {
    static std::minstd_rand engine(std::random_device{}());
    return lowest + (highest - lowest) * std::uniform_real_distribution<float>()(engine);
}

}  // namespace runtime
