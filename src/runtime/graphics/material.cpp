/*
 * Loads materials, keeps their property values and hands out variants that differ in stencil
 * state. Floats, colours and vectors share one map of `Vector4`, while textures have their own. A
 * variant points to its base, whose values count when drawing, and the base remembers its variants
 * only weakly.
 */
#include "runtime/graphics/material.h"

#include "runtime/assets/asset_store.h"
#include "runtime/base/class_info.h"
#include "runtime/base/collections.h"
#include "runtime/scene/scene_reader.h"

namespace runtime {
namespace {

// The file's layout, apart from `Material` because the values reach it through setters that depend
// on their type.
struct MaterialFile final : Object {
    std::shared_ptr<Shader> shader;
    Blend blend = Blend::Alpha;
    bool solid = false;
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
    std::map<std::string, Vector4> vectors;
    std::map<std::string, std::shared_ptr<Texture>> textures;
};

[[maybe_unused]] const Description fileDescription = Describe<MaterialFile>("Runtime.MaterialFile")
                                                         .Field("shader", &MaterialFile::shader)
                                                         .Field("blend", &MaterialFile::blend)
                                                         .Field("solid", &MaterialFile::solid)
                                                         .Field("floats", &MaterialFile::floats)
                                                         .Field("colors", &MaterialFile::colors)
                                                         .Field("vectors", &MaterialFile::vectors)
                                                         .Field("textures", &MaterialFile::textures);

std::shared_ptr<EngineObject> Decode(const AssetFile& file) {
    MaterialFile details;
    ReadFields(details, file);
    auto material = std::make_shared<Material>(details.shader);
    material->blend = details.blend;
    material->solid = details.solid;
    // The three kinds share one map, so for a name that occurs in several, a vector replaces a
    // colour and a colour replaces a float.
    for (const auto& [name, value] : details.floats) material->SetFloat(name, value);
    for (const auto& [name, value] : details.colors) material->SetColor(name, value);
    for (const auto& [name, value] : details.vectors) material->SetVector(name, value);
    for (const auto& [name, value] : details.textures) material->SetTexture(name, value);
    return material;
}

[[maybe_unused]] const bool kind = AssetKind::Register({&typeid(Material), {".material"}, Decode});

}  // namespace

const Description Material::description = Describe<Material, Asset>("Runtime.Material")
                                              .Field("shader", &Material::shader, &Material::SetShader)
                                              .Field("mainTexture", &Material::mainTexture, &Material::SetMainTexture)
                                              .Field("blend", &Material::blend)
                                              .Field("solid", &Material::solid);

std::shared_ptr<Material> Material::Default() {
    static std::shared_ptr<Material> shared;
    // A destroyed default is replaced on the next request; holders of the old one keep it.
    if (!shared || shared->IsDestroyed()) {
        shared = std::make_shared<Material>();
        shared->SetName("Default");
    }
    return shared;
}

std::shared_ptr<Material> Material::Copy() const {
    auto copy = std::make_shared<Material>(*this);
    // The listed variants have the original as their base. Left in, they would make `WithStencil`
    // on the copy return materials that follow the original.
    copy->variants_.clear();
    return copy;
}

std::shared_ptr<Shader> Material::shader() const {
    // A destroyed shader counts as none, so callers can use the result without a check.
    return shader_ && !shader_->IsDestroyed() ? shader_ : Shader::Default();
}

bool Material::HasProperty(const PropertyName& name) const { return shader()->properties().contains(name.text); }

Color Material::GetColor(const PropertyName& name) const {
    const Vector4 value = GetVector(name);
    return {value.x, value.y, value.z, value.w};
}

Vector4 Material::GetVector(const PropertyName& name) const {
    // A value that was set wins even when the shader does not declare the name. Asking
    // `HasProperty` first keeps `at` from throwing.
    if (const auto set = vectors_.find(name.text); set != vectors_.end()) return set->second;
    return HasProperty(name) ? shader()->properties().at(name.text).initial : Vector4();
}

// Unlike vectors, textures have no default from the shader: one never set reads as null.
std::shared_ptr<Texture> Material::GetTexture(const PropertyName& name) const {
    const auto set = textures_.find(name.text);
    return set == textures_.end() ? nullptr : set->second;
}

void Material::SetTexture(const PropertyName& name, std::shared_ptr<Texture> texture) {
    textures_[name.text] = std::move(texture);
}

std::shared_ptr<Material> Material::WithStencil(const Stencil& stencil) {
    // Variants do not nest: asking a variant leads back to the base, so equal states share one
    // material whichever of them is asked.
    if (base_) return base_->WithStencil(stencil);
    // Has to come first: the loop below uses `lock()` without testing it for null.
    std::erase_if(variants_, [](const auto& variant) { return variant.expired(); });
    for (const auto& variant : variants_) {
        if (variant.lock()->stencil_ == stencil) return variant.lock();
    }
    std::shared_ptr<Material> variant = Copy();
    // The variant owns its base, and the base holds it weakly; two strong pointers would keep both
    // alive for good.
    variant->base_ = Share(*this);
    variant->stencil_ = stencil;
    variants_.push_back(variant);
    return variant;
}

}  // namespace runtime
