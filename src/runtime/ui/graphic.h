#pragma once

#include "runtime/graphics/material.h"
#include "runtime/graphics/mesh.h"
#include "runtime/ui/canvas.h"

namespace runtime {

/// For a component that decides where the graphics on and below its object can be hit.
class RaycastFilter {
public:
    /// The camera is null for an overlay canvas.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) = 0;

protected:
    ~RaycastFilter() = default;
};

/// Something that a canvas draws: by default its rectangle in one colour. Its mesh is rebuilt in the layout phase,
/// and only after it has been marked dirty. A subclass that overrides one of the callbacks calls this class's too.
class Graphic : public Component, public RectListener {
public:
    static const Description description;

    /// Rebuilds the enabled graphics that are dirty; see `Canvas::UpdateAll`.
    static void RebuildDirty();
    /// Has the graphics on and below an object choose their materials anew, as when a mask comes or goes.
    static void SetMaterialsDirtyBelow(const SceneObject& object);
    /// How many meshes have been built since the program began.
    static int64_t rebuildCount();

    RectTransform& rectTransform() const { return RectTransform::Of(sceneObject()); }
    /// The nearest one on or above its object; null when there is none.
    Canvas* canvas() const { return sceneObject().GetComponentInParent<Canvas>(); }

    Color color() const { return color_; }
    void SetColor(Color color) { Change(color_, color); }
    /// Multiplies the colours as they are drawn, without a rebuild. For a button's states.
    Color tint = white;
    /// Never null: the default material stands in, and setting null goes back to it.
    std::shared_ptr<Material> material() const;
    void SetMaterial(std::shared_ptr<Material> material);
    /// Null for the material's main texture, or else plain white.
    virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    /// Whether the masks around it apply.
    bool maskable() const { return maskable_; }
    void SetMaskable(bool maskable);

    /// The size that a layout should give it. The height may depend on its present width.
    virtual float preferredWidth() const { return 0; }
    virtual float preferredHeight() const { return 0; }

    /// Setters call it at any time, also in templates; so does each enabling.
    virtual void SetVerticesDirty();
    void SetMaterialDirty();
    /// Says that the preferred size has changed.
    void SetLayoutDirty();
    void SetAllDirty();

    /// As last built, with the effects applied.
    const Mesh& mesh() const { return *mesh_; }
    /// As last chosen by `GetModifiedMaterial`.
    std::shared_ptr<Material> materialForRendering() const {
        return modifiedMaterial_ ? modifiedMaterial_ : material();
    }
    /// The number of masks above it, up to the nearest canvas that sorts by itself; 0 when it is not maskable.
    int maskDepth() const;
    /// The mask on its own object, if that is in force.
    Mask* ownMask() const;

    /// Whether the point is in its rectangle, and passes the groups and the enabled `RaycastFilter`s on and above
    /// it, up to the nearest canvas that sorts by itself. It does not ask `raycastTarget`.
    bool Raycast(Vector2 screenPoint, Camera* eventCamera);

    /// Fills the mesh, which comes empty.
    virtual void OnPopulateMesh(Mesh& mesh);
    /// The material to draw with. By default one that shows only inside the masks around it.
    virtual std::shared_ptr<Material> GetModifiedMaterial(std::shared_ptr<Material> base);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { SetAllDirty(); }
    void OnRectChanged() override { SetVerticesDirty(); }

    /// For setters: stores a different value and marks the mesh dirty. Gives whether it did.
    template <class T>
    bool Change(T& member, std::type_identity_t<T> value) {
        if (member == value) return false;
        member = std::move(value);
        SetVerticesDirty();
        return true;
    }
    /// The same, for a value that the preferred size depends on.
    template <class T>
    void ChangeLayout(T& member, std::type_identity_t<T> value) {
        if (Change(member, std::move(value))) SetLayoutDirty();
    }

private:
    void Enqueue();
    void Rebuild();

    Color color_ = white;
    std::shared_ptr<Material> material_;
    std::shared_ptr<Material> modifiedMaterial_;
    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
    bool raycastTarget_ = true;
    bool maskable_ = true;
    bool verticesDirty_ = false;
    bool materialDirty_ = false;
    bool queued_ = false;
};

/// Changes the mesh of the graphic on its object each time that is rebuilt, in the order of the components.
/// A subclass that overrides `OnEnable` or `OnDisable` calls this class's too.
class MeshEffect : public Component {
public:
    static const Description description;

    /// Null when the object has none.
    Graphic* graphic() const { return GetComponent<Graphic>(); }
    /// Also called while the effect is disabled: ask `isActiveAndEnabled`.
    virtual void ModifyMesh(Mesh& mesh) = 0;

protected:
    void OnEnable() override { SetVerticesDirty(); }
    void OnDisable() override { SetVerticesDirty(); }
    /// Of the graphic, if there is one.
    void SetVerticesDirty() const;
};

}  // namespace runtime
