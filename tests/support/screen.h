#pragma once

#include <iosfwd>

#include "runtime/graphics/display.h"
#include "runtime/ui/canvas.h"
#include "support/sandbox.h"

namespace runtime {

void PrintTo(const Color32& color, std::ostream* out);

}  // namespace runtime

/// A screen of 200 by 100 pixels with an overlay canvas on it. It has no display until the first picture is taken.
class ScreenSandbox : public Sandbox {
public:
    static constexpr runtime::Color32 black{0, 0, 0, 255};
    static constexpr runtime::Color32 red{255, 0, 0, 255};
    static constexpr runtime::Color32 green{0, 255, 0, 255};
    static constexpr runtime::Color32 blue{0, 0, 255, 255};

    ScreenSandbox();

    /// Puts the real font into the package. Call it before anything reads the built-in resources.
    void InstallFont() const;

    /// A component on a new rectangle, given from the bottom-left corner of its parent (by default the canvas).
    template <class T>
    T& Place(runtime::Rect area, const runtime::Component* parent = nullptr) {
        return PlaceRect(area, parent).sceneObject().AddComponent<T>();
    }
    runtime::RectTransform& PlaceRect(runtime::Rect area, const runtime::Component* parent = nullptr) const;

    /// Runs a frame, drawn off-screen by a real driver, and gives its picture.
    std::shared_ptr<runtime::Texture> Shot();
    runtime::Color32 PixelAt(int x, int y) { return Shot()->GetPixel(x, y); }

    runtime::Canvas& canvas;
};
