#pragma once

#include "runtime/graphics/shader.h"
#include "runtime/graphics/texture.h"

namespace runtime {

/// A pixel is drawn when its stencil value compares so to the reference, both under the read mask. The operation
/// then changes the value's bits under the write mask.
struct Stencil {
    enum class Comparison { Always, Equal, NotEqual };
    enum class Operation { Keep, Replace, Zero };

    int reference = 0;
    Operation operation = Operation::Keep;
    Comparison comparison = Comparison::Always;
    bool writesColor = true;
    int readMask = 255;
    int writeMask = 0;

    bool operator==(const Stencil&) const = default;
};

enum class Blend { Alpha, Additive, Opaque };

/// A shader with values for its properties. A ".material" file loads as one.
class Material final : public Asset {
public:
    static const Description description;

    /// The shared material of whatever has none.
    static std::shared_ptr<Material> Default();

    /// Null stands for the default shader.
    explicit Material(std::shared_ptr<Shader> shader = nullptr) : shader_(std::move(shader)) {}
    /// A new material with the same name, shader and values.
    std::shared_ptr<Material> Copy() const;

    /// Never null.
    std::shared_ptr<Shader> shader() const;
    void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

    /// Whether the shader declares it. A value may be set either way; one never set reads as the shader's default.
    bool HasProperty(const PropertyName& name) const;
    float GetFloat(const PropertyName& name) const { return GetVector(name).x; }
    void SetFloat(const PropertyName& name, float value) { SetVector(name, {value}); }
    Color GetColor(const PropertyName& name) const;
    void SetColor(const PropertyName& name, Color value) { SetVector(name, {value.r, value.g, value.b, value.a}); }
    Vector4 GetVector(const PropertyName& name) const;
    void SetVector(const PropertyName& name, Vector4 value) { vectors_[name.text] = value; }
    std::shared_ptr<Texture> GetTexture(const PropertyName& name) const;
    void SetTexture(const PropertyName& name, std::shared_ptr<Texture> texture);
    /// `_MainTex`, for whatever brings no texture of its own.
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

    /// The stencil material cache: a material that draws as this one does, now and after changes, but under the
    /// stencil state. All who ask for the same state share one; dropping the pointer releases it.
    std::shared_ptr<Material> WithStencil(const Stencil& stencil);
    const Stencil& stencil() const { return stencil_; }
    /// The material whose shader and values are drawn with: itself, unless it came from `WithStencil`.
    const Material& base() const { return base_ ? *base_ : *this; }

    Blend blend = Blend::Alpha;
    /// Whether it hides, and is hidden by, other solid things according to their distance.
    bool solid = false;

private:
    void Release() override { textures_.clear(); }

    std::shared_ptr<Shader> shader_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    Stencil stencil_;
    std::shared_ptr<Material> base_;
    std::vector<std::weak_ptr<Material>> variants_;
};

}  // namespace runtime
