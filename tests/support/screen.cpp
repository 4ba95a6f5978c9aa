/*
 * Gives tests a 200 by 100 screen, places rectangles on its canvas and takes real pictures of it.
 * The display is opened only by the first picture, so tests that take none run without a video
 * driver.
 */
#include "support/screen.h"

#include <cstdlib>
#include <ostream>

#include <fmt/core.h>

#include "runtime/io/files.h"
#include "runtime/loop/screen.h"

using namespace runtime;

void runtime::PrintTo(const Color32& color, std::ostream* out) {
    *out << fmt::format("#{:02X}{:02X}{:02X}{:02X}", color.r, color.g, color.b, color.a);
}

ScreenSandbox::ScreenSandbox() : canvas(Add<Canvas>("Canvas")) {
    Screen::SetSize(200, 100);
    canvas.Fit();
}

void ScreenSandbox::InstallFont() const { package.Write("resources/Fonts/Default.ttc", files::Read(DEFAULT_FONT)); }

RectTransform& ScreenSandbox::PlaceRect(Rect area, const Component* parent) const {
    // The address is taken of whichever the choice yields, so a null parent means the canvas.
    RectTransform& rect = RectTransform::Of(SceneObject::Create("Rect", &(parent ? parent : &canvas)->transform()));
    rect.SetAnchorMin({});
    rect.SetAnchorMax({});
    rect.SetOffsetMin(area.min());
    rect.SetOffsetMax(area.max());
    return rect;
}

std::shared_ptr<Texture> ScreenSandbox::Shot() {
    // The driver is chosen through the environment, so that has to be set before the display
    // opens. Later pictures reuse the open display.
    if (!Display::isOpen()) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", true);
        Display::Open("test");
    }
    RunFrames();
    return Display::Capture();
}
