#pragma once

#include "runtime/graphics/texture.h"

namespace runtime {

/// A rectangle of a texture. A picture loads as one when it is asked for so; a ".sprite" file gives the details.
class Sprite final : public Asset {
public:
    static const Description description;

    /// The rectangle and the border (left, bottom, right, top) are in pixels; the pivot is a fraction of the size.
    /// Throws without a texture, or when the rectangle leaves it.
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
           Vector4 border = {});
    /// Over all of the texture, and named after it.
    static std::shared_ptr<Sprite> Whole(const std::shared_ptr<Texture>& texture);

    /// Null once the sprite is destroyed.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector4 border() const { return border_; }
    /// The rectangle in texture coordinates.
    Rect uv() const { return uv_; }

private:
    void Release() override { texture_.reset(); }

    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    Vector4 border_;
    Rect uv_;
};

}  // namespace runtime
