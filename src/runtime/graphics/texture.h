#pragma once

#include <span>
#include <vector>

#include "runtime/assets/asset.h"
#include "runtime/graphics/color32.h"

namespace runtime {

/// A picture in memory, always readable, with rows from the bottom up. A change shows in the next frame drawn.
/// Files ending in ".png", ".jpg" and ".jpeg" load as one.
class Texture : public Asset {
public:
    static const Description description;
    static constexpr int largestSide = 16384;
    static constexpr int64_t mostPixels = 8192 * 8192;

    /// From PNG or JPEG. Throws for anything else, and for a size beyond the limits.
    static std::shared_ptr<Texture> Decode(std::string_view bytes);
    /// One white pixel.
    static std::shared_ptr<Texture> White();

    /// Throws for a side below 1 or a size beyond the limits.
    Texture(int width, int height, Color32 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    Vector2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    /// All of these throw for a place outside the texture.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    std::vector<Color32> GetPixels(int x, int y, int width, int height) const;
    void SetPixels(int x, int y, int width, int height, const std::vector<Color32>& pixels);
    /// Copies an area of the active `RenderTarget`, or of the screen when there is none, to (x, y).
    void ReadPixels(Rect area, int x = 0, int y = 0);

    std::span<const Color32> pixels() const { return pixels_; }
    std::string EncodeToPng() const;
    /// Changes whenever a pixel does.
    uint64_t revision() const { return revision_; }

    /// Whether pixels are blended when it is drawn at another size.
    bool smooth = true;
    /// Whether coordinates outside 0 to 1 wrap round, rather than stop at the edge.
    bool repeats = false;

private:
    void Release() override;
    void CheckArea(int x, int y, int width, int height) const;

    int width_, height_;
    std::vector<Color32> pixels_;
    uint64_t revision_ = 1;
};

/// A texture to draw other textures into and to read back from. It needs no display.
class RenderTarget final : public Texture {
public:
    static const Description description;
    using Texture::Texture;

    /// Replaces the content with the source, stretched to fit.
    void Blit(const Texture& source);

    /// What `ReadPixels` reads; null for the screen.
    static inline std::shared_ptr<RenderTarget> active;
};

}  // namespace runtime
