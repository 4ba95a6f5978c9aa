#pragma once

#include "runtime/graphics/sprite.h"
#include "runtime/ui/graphic.h"

namespace runtime {

/// Shows a sprite, or plain colour without one. A sprite of 100 pixels per unit has one pixel to a canvas unit.
class Image : public Graphic {
public:
    static const Description description;

    enum class Type {
        Simple,
        Sliced,  ///< The sprite's border keeps its size, and the rest stretches.
        Filled,  ///< Only the part that `fillAmount` says.
    };
    enum class FillMethod { Horizontal, Vertical, Radial };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { ChangeLayout(sprite_, std::move(sprite)); }
    Type type() const { return type_; }
    void SetType(Type type) { ChangeLayout(type_, type); }
    /// Whether a sprite that is not sliced keeps its proportions inside the rectangle.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { Change(preserveAspect_, preserve); }

    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { Change(fillMethod_, method); }
    /// From 0 to 1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { Change(fillAmount_, Clamp01(amount)); }
    /// Where filling starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
    /// 2 top, 3 left.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { Change(fillOrigin_, origin); }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { Change(fillClockwise_, clockwise); }

    /// Gives the rectangle the sprite's own size.
    void SetNativeSize();

    std::shared_ptr<Texture> mainTexture() const override { return sprite_ ? sprite_->texture() : nullptr; }
    /// The sprite's size; for a sliced one, that of its border.
    float preferredWidth() const override { return PreferredSize().x; }
    float preferredHeight() const override { return PreferredSize().y; }
    void OnPopulateMesh(Mesh& mesh) override;

private:
    Vector2 PreferredSize() const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
};

/// Shows a texture, or a part of one, without a sprite.
class RawImage : public Graphic {
public:
    static const Description description;

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect uv) { Change(uvRect_, uv); }

    std::shared_ptr<Texture> mainTexture() const override { return texture_; }
    void OnPopulateMesh(Mesh& mesh) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace runtime
