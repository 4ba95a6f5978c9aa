#pragma once

namespace runtime {

/// How a tween's progress follows its time: slow to begin (in), slow to end (out), or both.
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

/// The progress at a fraction of the time: 0 up to 0, and 1 from 1 on. An unknown kind is linear.
float Eased(Ease ease, float t);

}  // namespace runtime
