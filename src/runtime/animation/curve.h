#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "runtime/base/math.h"

namespace runtime {

/// The two keys around a moment, and how far it lies from the first to the second.
template <class Key>
struct KeySpan {
    const Key& from;
    const Key& to;
    float fraction = 0;
};

/// For at least one key, in order of their `time`. Before the first key and after the last, both ends are that key.
template <class Key>
KeySpan<Key> SpanAt(const std::vector<Key>& keys, float time) {
    const auto next = std::ranges::find_if(keys, [&](const Key& key) { return key.time > time; });
    if (next == keys.begin()) return {keys.front(), keys.front()};
    if (next == keys.end()) return {keys.back(), keys.back()};
    const Key& before = *(next - 1);
    return {before, *next, (time - before.time) / (next->time - before.time)};
}

/// One member of the keys, along straight lines from key to key.
template <class Key, class T>
T Interpolate(const std::vector<Key>& keys, T Key::*member, float time) {
    const KeySpan<Key> span = SpanAt(keys, time);
    return Lerp(span.from.*member, span.to.*member, span.fraction);
}

/// A number that changes over time. It is 0 without keys, and level outside them.
struct AnimationCurve {
    struct Key {
        float time = 0;
        float value = 0;
        /// The slopes with which the curve arrives and leaves. Without them it heads straight for the neighbour.
        std::optional<float> inSlope, outSlope;
    };

    static AnimationCurve Constant(float value) { return {{{0, value}, {1, value}}}; }
    float Evaluate(float time) const;

    std::vector<Key> keys;
};

/// A colour that changes from 0 to 1, with keys of its own for the alpha. It is opaque white without keys.
struct Gradient {
    struct ColorKey {
        float time = 0;
        Color color = white;
    };
    struct AlphaKey {
        float time = 0;
        float alpha = 1;
    };

    Color Evaluate(float time) const;

    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;
};

}  // namespace runtime
