/*
 * Keeps the list of enabled renderers, decides which material each one draws with, and builds the
 * quad of a sprite. A renderer joins the list when enabled and leaves it when disabled. Its
 * material is either shared or its own, and ownsMaterial_ tells material() whether it must copy
 * before handing it out.
 */
#include "runtime/graphics/renderer.h"

#include "runtime/base/class_info.h"
#include "runtime/scene/enabled_list.h"

namespace runtime {
namespace {

EnabledList<Renderer> renderers;

}  // namespace

const Description Renderer::description =
    Describe<Renderer, Component>("Runtime.Renderer")
        .Field("sharedMaterial", &Renderer::sharedMaterial, &Renderer::SetSharedMaterial)
        .Field("sortingOrder", &Renderer::sortingOrder);
const Description SpriteRenderer::description = Describe<SpriteRenderer, Renderer>("Runtime.SpriteRenderer")
                                                    .Field("sprite", &SpriteRenderer::sprite)
                                                    .Field("color", &SpriteRenderer::color)
                                                    .Field("flipX", &SpriteRenderer::flipX)
                                                    .Field("flipY", &SpriteRenderer::flipY);
const Description MeshRenderer::description =
    Describe<MeshRenderer, Renderer>("Runtime.MeshRenderer").Field("mesh", &MeshRenderer::mesh);

std::vector<Renderer*> Renderer::All() { return renderers.Snapshot(); }

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return material_ && !material_->IsDestroyed() ? material_ : Material::Default();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

std::shared_ptr<Material> Renderer::material() {
    // Also copies when its own material was destroyed, as sharedMaterial() then returns the
    // default, which differs from material_.
    if (!ownsMaterial_ || material_ != sharedMaterial()) SetMaterial(sharedMaterial()->Copy());
    return material_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = true;
}

void Renderer::OnEnable() { renderers.Add(*this); }

void Renderer::OnDisable() { renderers.Remove(*this); }

Renderer::Shape SpriteRenderer::ShapeFor(const Camera&) {
    if (!sprite || !sprite->texture()) return {};
    // A flip makes the size negative and the corner follows, so the sprite mirrors about its
    // pivot: 2 units wide with pivot 0.25, it runs from -0.5 to 1.5, and flipped from 0.5 to -1.5.
    const Vector2 size =
        Scale(sprite->rect().size() / sprite->pixelsPerUnit(), Vector2{flipX ? -1.f : 1.f, flipY ? -1.f : 1.f});
    const Vector2 corner = -Scale(size, sprite->pivot());
    // The returned shape points to this one mesh, so the next call overwrites it.
    quad_.Clear();
    quad_.AddRect({corner.x, corner.y, size.x, size.y}, ToColor32(color), sprite->uv());
    return {&quad_, sprite->texture()};
}

}  // namespace runtime
