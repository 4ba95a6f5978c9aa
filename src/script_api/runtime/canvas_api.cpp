/*
 * Registers the drawing side of the UI for scripts: rectangles, canvases and their scaling, then
 * the graphics shown on them. A single Binding receives Bind, which calls BindCanvases before
 * BindGraphics, so both halves are always registered together. The members are bound by pointer
 * with no adapting lambdas, so a changed C++ signature directly changes what scripts must pass.
 */
#include "runtime/ui/image.h"
#include "runtime/ui/mask.h"
#include "runtime/ui/text.h"
#include "script/api.h"

namespace {

using namespace runtime;
using script::Defaults;

void BindCanvases(script::Api& api) {
    api.Enum<Axis>("Runtime.Axis", {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}});
    // The three screen-point methods get null as their last argument when a script omits it, so
    // each has to accept null there. anchoredPosition3D can be assigned through its setter, but
    // rect has a getter alone, and a script changes the size through SetSizeAlong.
    api.Class<RectTransform>()
        .Property("anchoredPosition3D", &RectTransform::anchoredPosition3D, &RectTransform::SetAnchoredPosition3D)
        .Property("rect", &RectTransform::rect)
        .Method("SetSizeAlong", &RectTransform::SetSizeAlong)
        .Method("GetWorldCorners", &RectTransform::GetWorldCorners)
        .Method("BoundsIn", &RectTransform::BoundsIn)
        .Method("ScreenToWorldPoint", &RectTransform::ScreenToWorldPoint, Defaults(nullptr))
        .Method("ScreenToLocalPoint", &RectTransform::ScreenToLocalPoint, Defaults(nullptr))
        .Method("ContainsScreenPoint", &RectTransform::ContainsScreenPoint, Defaults(nullptr));

    api.Enum<RenderMode>(
        "Runtime.RenderMode",
        {{"Overlay", RenderMode::Overlay}, {"Camera", RenderMode::Camera}, {"World", RenderMode::World}});
    // The three properties have no setters, so a script can ask a canvas about its root and camera
    // but can't assign them here. UpdateAll is static and is called on the class.
    api.Class<Canvas>()
        .Static("UpdateAll", &Canvas::UpdateAll)
        .Property("rootCanvas", &Canvas::rootCanvas)
        .Property("isRootCanvas", &Canvas::isRootCanvas)
        .Property("eventCamera", &Canvas::eventCamera);

    using Scale = CanvasScaler::ScaleMode;
    using Match = CanvasScaler::MatchMode;
    api.Class<CanvasScaler>();
    // The dotted string shows scripts the enum as a member of CanvasScaler, though it is
    // registered by a call of its own. The C++ alias Scale never reaches scripts; if the class
    // gets another script name, this string has to follow by hand.
    api.Enum<Scale>("Runtime.CanvasScaler.ScaleMode", {{"ConstantPixelSize", Scale::ConstantPixelSize},
                                                       {"ScaleWithScreenSize", Scale::ScaleWithScreenSize}});
    api.Enum<Match>(
        "Runtime.CanvasScaler.MatchMode",
        {{"MatchWidthOrHeight", Match::MatchWidthOrHeight}, {"Expand", Match::Expand}, {"Shrink", Match::Shrink}});
    api.Class<CanvasGroup>();
}

void BindGraphics(script::Api& api) {
    // Sizes, canvas and texture can be read but not assigned through these properties. The two
    // dirty methods are there for a script to report a change itself.
    api.Class<Graphic>()
        .Property("rectTransform", &Graphic::rectTransform)
        .Property("canvas", &Graphic::canvas)
        .Property("mainTexture", &Graphic::mainTexture)
        .Property("preferredWidth", &Graphic::preferredWidth)
        .Property("preferredHeight", &Graphic::preferredHeight)
        .Method("SetVerticesDirty", &Graphic::SetVerticesDirty)
        .Method("SetAllDirty", &Graphic::SetAllDirty);
    api.Class<MeshEffect>();
    api.Class<Mask>();

    using Type = Image::Type;
    using Fill = Image::FillMethod;
    api.Class<Image>().Method("SetNativeSize", &Image::SetNativeSize);
    api.Enum<Type>("Runtime.Image.Type",
                   {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Filled", Type::Filled}});
    api.Enum<Fill>("Runtime.Image.FillMethod",
                   {{"Horizontal", Fill::Horizontal}, {"Vertical", Fill::Vertical}, {"Radial", Fill::Radial}});
    api.Class<RawImage>();

    api.Class<Text>();
    // Each name joins a row (Upper, Middle, Lower) and a column (Left, Center, Right), which gives
    // 3 x 3 = 9 entries.
    api.Enum<Alignment>("Runtime.Alignment", {{"UpperLeft", Alignment::UpperLeft},
                                              {"UpperCenter", Alignment::UpperCenter},
                                              {"UpperRight", Alignment::UpperRight},
                                              {"MiddleLeft", Alignment::MiddleLeft},
                                              {"MiddleCenter", Alignment::MiddleCenter},
                                              {"MiddleRight", Alignment::MiddleRight},
                                              {"LowerLeft", Alignment::LowerLeft},
                                              {"LowerCenter", Alignment::LowerCenter},
                                              {"LowerRight", Alignment::LowerRight}});
}

void Bind(script::Api& api) {
    BindCanvases(api);
    BindGraphics(api);
}

const script::Binding binding(Bind);

}  // namespace
