#include "runtime/animation/ease.h"

#include "runtime/base/math.h"

namespace runtime {
namespace {

/// A fall and three bounces, each a quarter as high as the one before, played backwards.
float InBounce(float t) {
    float time = (1 - t) * 2.75f;
    if (time < 1) return 1 - time * time;
    time -= 1;
    float halfSpan = 0.5f;
    for (; time > 2 * halfSpan && halfSpan > 0.125f; halfSpan /= 2) time -= 2 * halfSpan;
    return time * (2 * halfSpan - time);
}

/// The "in" form of each family, in the order of the enumeration. The other two forms mirror it.
constexpr float (*families[])(float) = {
    [](float t) { return 1 - std::cos(t * pi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * pi / 0.3f); },
    [](float t) { return t * t * (2.7f * t - 1.7f); },
    InBounce,
};

}  // namespace

float Eased(Ease ease, float t) {
    if (!(t > 0 && t < 1) || ease <= Ease::Linear || ease > Ease::InOutBounce) return Clamp01(t);
    const int index = static_cast<int>(ease) - 1;
    const auto in = families[index / 3];
    if (index % 3 == 0) return in(t);
    if (index % 3 == 1) return 1 - in(1 - t);
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace runtime
