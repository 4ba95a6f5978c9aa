#pragma once

#include <optional>

#include "runtime/base/math.h"

namespace runtime {

enum class FullScreenMode { Exclusive, BorderlessWindow };

/// The screen in pixels, from its bottom-left corner, and what the program asks of it.
class Screen {
public:
    static constexpr int neverSleep = -1;
    static constexpr int systemSleep = -2;

    static int width() { return width_; }
    static int height() { return height_; }
    static Vector2 size() { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    static void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    /// The part that no notch or rounded corner hides: all of it, unless told otherwise. It keeps its distances from
    /// the edges when the screen takes another size, since the notch stays where it is; it never reaches beyond them.
    static Rect safeArea();
    /// Given for the size that the screen has now.
    static void SetSafeArea(std::optional<Rect> area);

    static inline bool fullScreen = false;
    static inline FullScreenMode fullScreenMode = FullScreenMode::BorderlessWindow;
    /// When set, the size stays as it is whatever `fullScreen` says.
    static inline bool isSizeFixed = false;
    static inline int sleepTimeout = systemSleep;

private:
    static inline int width_ = 1334;
    static inline int height_ = 750;
    /// Left, bottom, right, top.
    static inline std::optional<Vector4> hidden_;
};

}  // namespace runtime
