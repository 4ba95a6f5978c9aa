#pragma once

#include "runtime/graphics/camera.h"
#include "runtime/ui/rect_transform.h"

namespace runtime {

class Graphic;
class Mask;

enum class RenderMode {
    Overlay,  ///< Fills the screen, over all cameras. Its world units are screen pixels.
    Camera,   ///< Fills the view of its camera; without one it is an overlay.
    World,    ///< Stays where it is put, and is drawn by every camera that sees its layer.
};

/// Draws the graphics on and below its object, each before its children. A canvas inside another takes that one's
/// mode, camera and scale, and is drawn in its turn unless it overrides the sorting; one that is drawn through a
/// camera of its own stands by itself, as if it were outside. Disabled, it hides its branch.
class Canvas final : public Component {
public:
    static const Description description;

    /// One step of drawing a canvas.
    struct Step {
        Graphic* graphic;
        /// The product of the groups around it.
        float alpha;
        /// Set when the graphic is a mask's. That one comes twice: before its children, and to close after them.
        Mask* mask = nullptr;
        bool closesMask = false;
    };

    /// The shown canvases that sort by themselves, from back to front: by camera depth with the overlays last,
    /// then by sorting order, then by place in the hierarchy.
    static std::vector<Canvas*> Sorted();
    /// Every shown graphic of those canvases, from back to front.
    static std::vector<Graphic*> GraphicsInDrawOrder();

    /// What each frame does before drawing: fits the canvases to the screen, raises `beforeRebuild`, and rebuilds
    /// the meshes that are out of date. A call from inside it does nothing.
    static void UpdateAll();
    /// The time to run layouts.
    static Event<>& beforeRebuild();

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    Camera* worldCamera() const { return worldCamera_; }
    void SetWorldCamera(Camera* camera);
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool overrides);
    /// Screen pixels to a canvas unit.
    float scaleFactor() const { return rootCanvas().scaleFactor_; }
    void SetScaleFactor(float factor);

    /// The outermost canvas around it, or itself.
    Canvas& rootCanvas() const;
    bool isRootCanvas() const { return &rootCanvas() == this; }
    bool sortsByItself() const { return overrideSorting_ || isRootCanvas(); }
    /// Whether it is drawn through a camera that it names itself, so that no canvas around it counts.
    bool hasOwnCamera() const { return renderMode_ == RenderMode::Camera && worldCamera_; }
    /// The camera through which screen points reach it; null for an overlay.
    Camera* eventCamera() const;
    /// Leaves out the canvases below it that sort by themselves.
    std::vector<Step> Steps() const;
    /// Brings a root canvas's scale, size and place up to date now.
    void Fit();

    int sortingOrder = 0;
    /// How far in front of its camera it stands.
    float planeDistance = 100;
    /// The texture coordinates beyond `uv0` that reach shaders: 1 for `uv1`, 2 for `uv2`, 4 for `uv3`.
    int additionalShaderChannels = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void AfterCameraChange(bool stood);
    void FaceCamera(Camera& camera, RectTransform& rect) const;

    RenderMode renderMode_ = RenderMode::Overlay;
    Ref<Camera> worldCamera_;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;
};

/// Sets the scale factor of the root canvas on its object. A change takes effect in this frame's layout, or at
/// `Canvas::Fit`.
class CanvasScaler final : public Component {
public:
    static const Description description;

    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class MatchMode { MatchWidthOrHeight, Expand, Shrink };

    float FactorFor(Vector2 screenSize) const;

    ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
    /// For the constant mode.
    float scaleFactor = 1;
    Vector2 referenceResolution{1334, 750};
    MatchMode matchMode = MatchMode::MatchWidthOrHeight;
    /// 0 keeps the reference width, 1 the reference height.
    float matchWidthOrHeight = 0;

protected:
    void OnEnable() override;
};

/// Fades, locks or lets clicks through everything on and below its object.
class CanvasGroup final : public Component {
public:
    static const Description description;

    /// Whether the flag is set in every enabled group that applies to the object.
    static bool AllAllow(const SceneObject& object, bool CanvasGroup::*flag);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace runtime
