/*
 * Fits canvases to the screen or a camera, and works out what is drawn in which order. Enabled
 * canvases register in `canvases`; once a frame `UpdateAll` fits them, lets layouts run and has
 * dirty graphics rebuilt. For drawing, `Sorted` orders the canvases that sort by themselves, and
 * `Steps` flattens the branch of each into graphics with their alpha and masks. Setters that
 * change scale or masking mark the graphics below as dirty, and the next rebuild picks them up.
 */
#include "runtime/ui/canvas.h"

#include <algorithm>

#include "runtime/base/class_info.h"
#include "runtime/base/scoped.h"
#include "runtime/loop/loop.h"
#include "runtime/loop/screen.h"
#include "runtime/scene/enabled_list.h"
#include "runtime/ui/mask.h"

namespace runtime {
namespace {

EnabledList<Canvas> canvases;

// Initialising this constant is what registers the update with the layout phase; the comma
// expression only gives it a value.
[[maybe_unused]] const bool isInLoop = (Loop::On(Phase::Layout).Add(&Canvas::UpdateAll), true);

// The search starts at the parent, so that a canvas does not find itself.
Canvas* CanvasAround(const Canvas& canvas) {
    const SceneObject* parent = canvas.sceneObject().parent();
    return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}

// One disabled canvas anywhere around hides all those inside it, even though they are enabled
// themselves.
bool IsShown(const Canvas* canvas) { return !canvas || (canvas->enabled() && IsShown(CanvasAround(*canvas))); }

// The sibling indices from the top down: the third child of the second top-level object gives {1,
// 2}. Compared as vectors, a parent {1} comes before its children, and they come before {2}.
std::vector<int> PlaceInHierarchy(const Transform* transform) {
    if (!transform) return {};
    std::vector<int> place = PlaceInHierarchy(transform->parent());
    place.push_back(transform->GetSiblingIndex());
    return place;
}

// False sorts before true, so canvases with a camera come first and overlays last. Place in the
// hierarchy is compared only when depth and sorting order are equal.
auto SortKey(const Canvas* canvas) {
    const Camera* camera = canvas->eventCamera();
    return std::tuple(!camera, camera ? Sortable(camera->depth) : 0, canvas->sortingOrder,
                      PlaceInHierarchy(&canvas->transform()));
}

// A group of 0.5 within an inherited 0.8 gives 0.4, or 0.5 when it ignores its parents. A disabled
// group passes the inherited value on.
float AlphaAt(const SceneObject& object, float inherited) {
    const auto* group = object.GetComponent<CanvasGroup>();
    if (!group || !group->enabled()) return inherited;
    return Clamp01(group->alpha) * (group->ignoreParentGroups ? 1 : inherited);
}

float AlphaOf(const SceneObject* object) { return object ? AlphaAt(*object, AlphaOf(object->parent())) : 1; }

// Depth first: the graphic, then its children in order, then the mask's closing step. The children
// thus stand between the two steps of their mask, and nested masks close from the inside out.
void CollectSteps(const SceneObject& object, float alpha, std::vector<Canvas::Step>& steps) {
    auto* graphic = object.GetComponent<Graphic>();
    const bool draws = graphic && graphic->isActiveAndEnabled();
    Mask* mask = draws ? graphic->ownMask() : nullptr;
    if (draws) steps.push_back({graphic, alpha, mask});
    for (const auto& child : object.children()) {
        if (!child->activeInHierarchy()) continue;
        const auto* inner = child->GetComponent<Canvas>();
        // A disabled canvas hides its branch, and one that sorts by itself delivers the branch
        // through its own `Steps`.
        if (inner && (!inner->enabled() || inner->sortsByItself())) continue;
        CollectSteps(*child, AlphaAt(*child, alpha), steps);
    }
    if (mask) steps.push_back({graphic, alpha, mask, true});
}

/// A canvas inside another object keeps its size in the world, whatever the scale around it.
void SetWorldScale(Transform& transform, float scale) {
    // Dividing by the scale around cancels it: a wanted scale of 1 under a parent of scale 2
    // becomes a local 0.5.
    const Transform* around = transform.parent();
    const Vector3 wanted = Vector3{1, 1, 1} * scale;
    transform.SetLocalScale(around ? Unscale(wanted, around->worldScale()) : wanted);
}

/// Texts are drawn for their size on the screen.
void SetGraphicsDirty(const SceneObject& object) {
    for (Graphic* graphic : object.GetComponentsInChildren<Graphic>()) graphic->SetAllDirty();
}

}  // namespace

// The first five have setters because a change must refit the canvas or mark graphics dirty. The
// sorting order and plane distance are read afresh at each sort and fit.
const Description Canvas::description =
    Describe<Canvas, Component>("Runtime.Canvas")
        .Field("renderMode", &Canvas::renderMode, &Canvas::SetRenderMode)
        .Field("worldCamera", &Canvas::worldCamera, &Canvas::SetWorldCamera)
        .Field("overrideSorting", &Canvas::overrideSorting, &Canvas::SetOverrideSorting)
        .Field("scaleFactor", &Canvas::scaleFactor, &Canvas::SetScaleFactor)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("additionalShaderChannels", &Canvas::additionalShaderChannels);

const Description CanvasScaler::description = Describe<CanvasScaler, Component>("Runtime.CanvasScaler")
                                                  .Field("scaleMode", &CanvasScaler::scaleMode)
                                                  .Field("scaleFactor", &CanvasScaler::scaleFactor)
                                                  .Field("referenceResolution", &CanvasScaler::referenceResolution)
                                                  .Field("matchMode", &CanvasScaler::matchMode)
                                                  .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);

const Description CanvasGroup::description = Describe<CanvasGroup, Component>("Runtime.CanvasGroup")
                                                 .Field("alpha", &CanvasGroup::alpha)
                                                 .Field("interactable", &CanvasGroup::interactable)
                                                 .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
                                                 .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

std::vector<Canvas*> Canvas::Sorted() {
    std::vector<Canvas*> sorted = canvases.Snapshot();
    // An enabled canvas can still be hidden by a disabled one around it, so being in the list is
    // not enough.
    std::erase_if(sorted, [](const Canvas* canvas) { return !canvas->sortsByItself() || !IsShown(canvas); });
    std::ranges::sort(sorted, {}, SortKey);
    return sorted;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() {
    std::vector<Graphic*> graphics;
    for (const Canvas* canvas : Sorted()) {
        for (const Step& step : canvas->Steps()) {
            // A mask's graphic has two steps; leaving out the closing one lists it once.
            if (!step.closesMask) graphics.push_back(step.graphic);
        }
    }
    return graphics;
}

void Canvas::UpdateAll() {
    static bool isUpdating = false;
    if (isUpdating) return;
    const ScopedValue updating(isUpdating, true);
    // Kept between frames to reuse its memory. The guard above makes that possible, since a nested
    // call would overwrite the list during the walk.
    static std::vector<Canvas*> enabled;
    canvases.Snapshot(enabled);
    for (Canvas* canvas : enabled) canvas->Fit();
    // Layouts need the fitted sizes, and meshes the rectangles that layouts leave behind, which
    // sets the order of these three steps.
    beforeRebuild().RaiseGuarded();
    Graphic::RebuildDirty();
}

Event<>& Canvas::beforeRebuild() {
    static Event<> event;
    return event;
}

void Canvas::SetRenderMode(RenderMode mode) {
    // Read before the change, so that `AfterCameraChange` can tell whether the canvas began or
    // ceased to stand by itself.
    const bool stood = hasOwnCamera();
    renderMode_ = mode;
    AfterCameraChange(stood);
}

void Canvas::SetWorldCamera(Camera* camera) {
    const bool stood = hasOwnCamera();
    worldCamera_ = camera;
    AfterCameraChange(stood);
}

void Canvas::AfterCameraChange(bool stood) {
    Fit();
    // A canvas inside another that comes to stand by itself, or stops, changes the scale and masks of its branch.
    if (stood == hasOwnCamera() || !CanvasAround(*this)) return;
    Graphic::SetMaterialsDirtyBelow(sceneObject());
    if (isActiveAndEnabled()) SetGraphicsDirty(sceneObject());
}

void Canvas::SetOverrideSorting(bool overrides) {
    // A canvas that sorts by itself is left out of the steps of the one around it, and so falls
    // outside that one's masks; materials depend on this.
    if (std::exchange(overrideSorting_, overrides) != overrides) Graphic::SetMaterialsDirtyBelow(sceneObject());
}

void Canvas::SetScaleFactor(float factor) {
    // `Fit` divides by the factor, so zero, negative, infinite and NaN values are refused and the
    // old one stays. The test for equality keeps the fit of each frame from dirtying every text.
    if (!std::isfinite(factor) || factor <= 0 || factor == scaleFactor_) return;
    scaleFactor_ = factor;
    if (isActiveAndEnabled()) SetGraphicsDirty(sceneObject());
}

Canvas& Canvas::rootCanvas() const {
    const Canvas* around = hasOwnCamera() ? nullptr : CanvasAround(*this);
    return around ? around->rootCanvas() : const_cast<Canvas&>(*this);
}

Camera* Canvas::eventCamera() const {
    const Canvas& root = rootCanvas();
    if (root.renderMode_ == RenderMode::Overlay) return nullptr;
    // A camera that was named is used in either remaining mode. Without one, a world canvas falls
    // back on the main camera, while camera mode gives null and is treated as an overlay.
    return root.worldCamera_ || root.renderMode_ != RenderMode::World ? root.worldCamera() : Camera::main();
}

std::vector<Canvas::Step> Canvas::Steps() const {
    std::vector<Step> steps;
    // The walk applies groups only from the children down, so it starts with the alpha of this
    // object and everything above it.
    CollectSteps(sceneObject(), AlphaOf(&sceneObject()), steps);
    return steps;
}

void Canvas::Fit() {
    if (!isActiveAndEnabled() || renderMode_ == RenderMode::World || !isRootCanvas()) return;
    RectTransform& rect = RectTransform::Of(sceneObject());
    if (const auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
        // The scaler goes first, because scale and size below both use the factor. On a screen of
        // 2668 by 1500 with the default reference, a factor of 2 gives a canvas of 1334 by 750
        // units.
        SetScaleFactor(scaler->FactorFor(Screen::size()));
    }
    if (Camera* camera = eventCamera()) {
        FaceCamera(*camera, rect);
    } else {
        rect.SetPosition(WithZ(Screen::size() / 2));
        rect.SetRotation({});
        SetWorldScale(rect, scaleFactor_);
    }
    rect.SetPivot({0.5f, 0.5f});
    const Vector2 size = Screen::size() / scaleFactor_;
    rect.SetSizeAlong(Axis::Horizontal, size.x);
    rect.SetSizeAlong(Axis::Vertical, size.y);
}

void Canvas::FaceCamera(Camera& camera, RectTransform& rect) const {
    // With a view 10 high at that distance, a factor of 2 and a screen 1000 high, a unit is 0.02
    // in the world; the canvas is 500 units high and fills the 10. Scaling comes first because it
    // would also move a camera below the canvas.
    SetWorldScale(rect, camera.ViewHeightAt(planeDistance) * scaleFactor_ / Screen::size().y);
    Transform& eye = camera.transform();
    const Vector3 ahead = eye.rotation() * Vector3{0, 0, planeDistance};
    // `IsChildOf` is true for the object itself, so a camera on the canvas's own object gets to
    // the second test, and there neither is moved.
    if (!eye.IsChildOf(rect)) {
        rect.SetPosition(eye.position() + ahead);
        rect.SetRotation(eye.rotation());
    } else if (&eye != &rect) {
        // The canvas cannot follow a camera that it carries, so the camera steps back.
        eye.SetPosition(rect.position() - ahead);
    }
}

void Canvas::OnEnable() {
    canvases.Add(*this);
    RectTransform::Of(sceneObject());
    Fit();
    Graphic::SetMaterialsDirtyBelow(sceneObject());
}

void Canvas::OnDisable() {
    canvases.Remove(*this);
    // Has an effect when only the canvas is disabled; below an inactive object the call returns at
    // once.
    Graphic::SetMaterialsDirtyBelow(sceneObject());
}

// On a screen of 2668 by 750 with the default reference, across is 2 and up is 1: expanding gives
// 1, shrinking 2, and a match of 0.5 about 1.41.
float CanvasScaler::FactorFor(Vector2 screenSize) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    const float across = screenSize.x / referenceResolution.x;
    const float up = screenSize.y / referenceResolution.y;
    if (matchMode == MatchMode::Expand) return std::min(across, up);
    if (matchMode == MatchMode::Shrink) return std::max(across, up);
    // A geometric mean, so that twice as wide and half as high cancel out.
    const float match = Clamp01(matchWidthOrHeight);
    return std::pow(across, 1 - match) * std::pow(up, match);
}

void CanvasScaler::OnEnable() {
    // Disabling the scaler has no counterpart to this: the canvas keeps the last factor it was
    // given.
    if (auto* canvas = GetComponent<Canvas>()) canvas->Fit();
}

bool CanvasGroup::AllAllow(const SceneObject& object, bool CanvasGroup::*flag) {
    for (const SceneObject* level = &object; level; level = level->parent()) {
        const auto* group = level->GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        // The flag is tested before the break, so a group that ignores its parents still counts
        // itself. A disabled group is passed over, and its `ignoreParentGroups` with it.
        if (!(group->*flag)) return false;
        if (group->ignoreParentGroups) break;
    }
    return true;
}

}  // namespace runtime
