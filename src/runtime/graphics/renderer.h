#pragma once

#include "runtime/graphics/camera.h"
#include "runtime/graphics/material.h"
#include "runtime/graphics/mesh.h"
#include "runtime/graphics/sprite.h"

namespace runtime {

/// Something that cameras draw outside any canvas: by sorting order, and within one order from far to near.
/// A subclass that overrides `OnEnable` or `OnDisable` calls this class's too.
class Renderer : public Component {
public:
    static const Description description;

    /// What to draw in this frame.
    struct Shape {
        /// Null for nothing.
        const Mesh* mesh = nullptr;
        /// Null for the material's main texture.
        std::shared_ptr<Texture> texture;
        /// Whether the vertices are world points, rather than in the object's own space.
        bool inWorldSpace = false;
    };

    /// The enabled ones.
    static std::vector<Renderer*> All();

    /// Never null: the default material stands in. Changes to it reach all who share it.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own material. The first call copies the shared one, unless `SetMaterial` gave it one.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> material);

    /// Called while a frame is drawn, once for each camera that sees the object. It must not change the scene.
    virtual Shape ShapeFor(const Camera& camera) = 0;

    int sortingOrder = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

/// Draws a sprite with its pivot at the object's position.
class SpriteRenderer final : public Renderer {
public:
    static const Description description;

    Shape ShapeFor(const Camera& camera) override;

    std::shared_ptr<Sprite> sprite;
    Color color = white;
    bool flipX = false;
    bool flipY = false;

private:
    Mesh quad_;
};

class MeshRenderer : public Renderer {
public:
    static const Description description;

    Shape ShapeFor(const Camera&) override { return {mesh.get()}; }

    std::shared_ptr<Mesh> mesh;
};

}  // namespace runtime
