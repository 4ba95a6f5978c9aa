/*
 * Holds pixels in main memory and moves them between pictures, other textures and the screen. Rows
 * are stored from the bottom up while files have them from the top down, so decoding and encoding
 * both flip. The pixel methods check their area first and throw before anything changes. The
 * setters and Release raise the revision, by which the painter knows to upload again.
 */
#include "runtime/graphics/texture.h"

#include <algorithm>
#include <cstring>

#include <fmt/core.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include "runtime/assets/asset_store.h"
#include "runtime/base/class_info.h"
#include "runtime/graphics/display.h"

namespace runtime {
namespace {

// Serves as both the bytes per pixel and the channel count given to stb, which agree because a
// channel is one byte.
constexpr int channels = sizeof(Color32);

[[maybe_unused]] const bool kind = AssetKind::Register(
    {&typeid(Texture), {".png", ".jpg", ".jpeg"}, [](const AssetFile& file) -> std::shared_ptr<EngineObject> {
         return Texture::Decode(file.Read());
     }});

// The product is taken in 64 bits, so large sides cannot overflow it before the comparison.
void CheckSize(int width, int height) {
    if (std::min(width, height) < 1 || std::max(width, height) > Texture::largestSide ||
        int64_t{width} * height > Texture::mostPixels) {
        throw std::invalid_argument(fmt::format("a texture cannot be {} by {} pixels", width, height));
    }
}

int WholePixels(float length) {
    // Written as a negation so that NaN is refused too.
    if (!(std::abs(length) <= Texture::largestSide)) throw std::out_of_range("the area is outside the texture");
    // Rounds to the nearest whole number: 2.6 gives 3.
    return static_cast<int>(std::lrint(length));
}

}  // namespace

const Description Texture::description =
    Describe<Texture, Asset>("Runtime.Texture").Field("smooth", &Texture::smooth).Field("repeats", &Texture::repeats);
const Description RenderTarget::description = Describe<RenderTarget, Texture>("Runtime.RenderTarget");

std::shared_ptr<Texture> Texture::Decode(std::string_view bytes) {
    // The decoder knows further formats, which have no business meeting bytes from the network.
    const bool isKnown = bytes.starts_with("\x89PNG") || bytes.starts_with("\xFF\xD8");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // The decoder takes an int, so a longer input is cut to the largest one.
    const auto length = static_cast<int>(std::min<size_t>(bytes.size(), std::numeric_limits<int>::max()));
    int width = 0, height = 0;
    // Reads only the header, so CheckSize can refuse a huge picture before memory is taken for its
    // pixels.
    if (!isKnown || !stbi_info_from_memory(data, length, &width, &height, nullptr)) {
        throw std::runtime_error("not a readable PNG or JPEG picture");
    }
    CheckSize(width, height);

    // Held by a unique_ptr so that the rows are freed even if making the texture throws.
    const std::unique_ptr<stbi_uc, void (*)(void*)> rows(
        stbi_load_from_memory(data, length, &width, &height, nullptr, channels), stbi_image_free);
    if (!rows) throw std::runtime_error("the picture is damaged");
    auto texture = std::make_shared<Texture>(width, height);
    const size_t stride = static_cast<size_t>(width) * channels;
    for (int y = 0; y < height; ++y) {
        // For a height of 3, row 0 is copied from the file's row 2, its lowest.
        std::memcpy(&texture->pixels_[y * width], rows.get() + (height - 1 - y) * stride, stride);
    }
    return texture;
}

// Everyone shares this one pixel, which is made anew if it was destroyed.
std::shared_ptr<Texture> Texture::White() {
    static std::shared_ptr<Texture> shared;
    if (!shared || shared->IsDestroyed()) shared = std::make_shared<Texture>(1, 1, white32);
    return shared;
}

Texture::Texture(int width, int height, Color32 fill) : width_(width), height_(height) {
    CheckSize(width, height);
    pixels_.assign(static_cast<size_t>(width) * height, fill);
}

Color32 Texture::GetPixel(int x, int y) const {
    CheckArea(x, y, 1, 1);
    return pixels_[y * width_ + x];
}

void Texture::SetPixel(int x, int y, Color32 color) {
    CheckArea(x, y, 1, 1);
    pixels_[y * width_ + x] = color;
    ++revision_;
}

std::vector<Color32> Texture::GetPixels(int x, int y, int width, int height) const {
    CheckArea(x, y, width, height);
    std::vector<Color32> area(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        std::copy_n(pixels_.begin() + (y + row) * width_ + x, width, area.begin() + row * width);
    }
    return area;
}

void Texture::SetPixels(int x, int y, int width, int height, const std::vector<Color32>& pixels) {
    CheckArea(x, y, width, height);
    // A shorter list would be read past its end below.
    if (std::ssize(pixels) != width * height) throw std::invalid_argument("the pixels do not fill the area");
    for (int row = 0; row < height; ++row) {
        std::copy_n(pixels.begin() + row * width, width, pixels_.begin() + (y + row) * width_ + x);
    }
    ++revision_;
}

void Texture::ReadPixels(Rect area, int x, int y) {
    // Without an active render target, the pixels come from the screen.
    const std::shared_ptr<Texture> source = RenderTarget::active ? RenderTarget::active : Display::Capture();
    const int width = WholePixels(area.width);
    const int height = WholePixels(area.height);
    // GetPixels returns a copy, so the source may be this very texture, and a bad source area
    // throws before anything is written.
    SetPixels(x, y, width, height, source->GetPixels(WholePixels(area.x), WholePixels(area.y), width, height));
}

// A released texture has no last row to start from, so it throws as well.
std::string Texture::EncodeToPng() const {
    std::string png;
    const auto append = [](void* target, void* bytes, int count) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(bytes), count);
    };
    // From the top row down, as the file has them.
    if (pixels_.empty() || !stbi_write_png_to_func(append, &png, width_, height_, channels,
                                                   &pixels_[(height_ - 1) * width_], -width_ * channels)) {
        throw std::runtime_error("the texture cannot be encoded");
    }
    return png;
}

void Texture::Release() {
    width_ = height_ = 0;
    // Swapping with an empty vector gives the memory back, which clear() would keep.
    std::vector<Color32>().swap(pixels_);
    ++revision_;
}

void Texture::CheckArea(int x, int y, int width, int height) const {
    // Subtracting avoids the overflow that x + width could cause. In a texture 10 wide, x = 5 and
    // width = 8 fail because 8 > 5. An empty area within the bounds passes.
    if (std::min({x, y, width, height}) < 0 || width > width_ - x || height > height_ - y) {
        throw std::out_of_range("the area is outside the texture");
    }
}

// Takes the nearest pixel without blending. The result is gathered before it is written, so the
// source may be this target, and the revision rises just once.
void RenderTarget::Blit(const Texture& source) {
    std::vector<Color32> stretched;
    stretched.reserve(pixels().size());
    for (int y = 0; y < height(); ++y) {
        // Whole-number division stays below the source's height: from 2 rows to 3, the target rows
        // 0, 1 and 2 read 0, 0 and 1.
        const int sourceY = y * source.height() / height();
        for (int x = 0; x < width(); ++x) stretched.push_back(source.GetPixel(x * source.width() / width(), sourceY));
    }
    SetPixels(0, 0, width(), height(), stretched);
}

}  // namespace runtime
