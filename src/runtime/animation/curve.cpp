/*
 * Evaluates curves and gradients at a moment and describes their fields by name. Both find the
 * keys around that moment through `SpanAt`, so the keys must already be in order of time.
 */
#include "runtime/animation/curve.h"

#include "runtime/base/class_info.h"

namespace runtime {
namespace {

[[maybe_unused]] const Description descriptions[] = {
    Describe<AnimationCurve>("Runtime.AnimationCurve").Field("keys", &AnimationCurve::keys),
    Describe<AnimationCurve::Key>("Runtime.CurveKey")
        .Field("time", &AnimationCurve::Key::time)
        .Field("value", &AnimationCurve::Key::value)
        .Field("inSlope", &AnimationCurve::Key::inSlope)
        .Field("outSlope", &AnimationCurve::Key::outSlope),
    Describe<Gradient>("Runtime.Gradient")
        .Field("colorKeys", &Gradient::colorKeys)
        .Field("alphaKeys", &Gradient::alphaKeys),
    Describe<Gradient::ColorKey>("Runtime.ColorKey")
        .Field("time", &Gradient::ColorKey::time)
        .Field("color", &Gradient::ColorKey::color),
    Describe<Gradient::AlphaKey>("Runtime.AlphaKey")
        .Field("time", &Gradient::AlphaKey::time)
        .Field("alpha", &Gradient::AlphaKey::alpha),
};

}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const auto [from, to, t] = SpanAt(keys, time);
    const float rise = to.value - from.value;
    // The straight line, bent at each end by as much as the slope there differs from it.
    const auto bend = [&, run = to.time - from.time](std::optional<float> slope) {
        return slope ? *slope * run - rise : 0;
    };
    // A cubic whose bend vanishes at both keys, through t * (1 - t). From 0 to 1 in one second
    // with both slopes 0, each bend is -1, and t = 0.25 gives 0.25 + 0.1875 * (-0.75 + 0.25) =
    // 0.15625.
    return from.value + rise * t + t * (1 - t) * (bend(from.outSlope) * (1 - t) - bend(to.inSlope) * t);
}

Color Gradient::Evaluate(float time) const {
    Color color = colorKeys.empty() ? white : Interpolate(colorKeys, &ColorKey::color, time);
    // Replaces whatever alpha the colour keys gave, even when there are no alpha keys.
    color.a = alphaKeys.empty() ? 1 : Interpolate(alphaKeys, &AlphaKey::alpha, time);
    return color;
}

}  // namespace runtime
