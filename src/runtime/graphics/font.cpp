/*
 * Turns characters into measures and into glyph pictures packed in one texture for each font.
 * `GetGlyph` looks in the atlas first; for a new key the face renders a bitmap, the atlas finds
 * room and uploads it, and its place is remembered. Adding a glyph may replace the texture, so
 * whoever keeps texture coordinates has to listen to `textureRebuilt`. A font without a face is
 * blank and takes its measures from constants.
 */
#include "runtime/graphics/font.h"

#include <algorithm>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include "runtime/assets/resources.h"
#include "runtime/base/class_info.h"

namespace runtime {
namespace {

/// White, so that blending at a glyph's edge does not darken it.
constexpr Color32 clear{255, 255, 255, 0};
constexpr int firstAtlasSide = 512;
constexpr int largestAtlasSide = 4096;
constexpr int largestGlyphSide = 500;

constexpr float blankAscent = 0.95f;
constexpr float blankDescent = 0.25f;
float BlankAdvance(char32_t character) { return character < 0x1100 ? 0.5f : 1; }

[[maybe_unused]] const bool kind = AssetKind::Register(
    {&typeid(Font), {".ttf", ".ttc", ".otf"}, [](const AssetFile& file) -> std::shared_ptr<EngineObject> {
         return std::make_shared<Font>(file.Read());
     }});

/// A glyph's pixels, rows from the bottom up, with a clear margin of one.
struct Bitmap {
    int left = 0, bottom = 0, width = 0, height = 0;
    std::vector<Color32> pixels;
};

}  // namespace

class Font::Face {
public:
    explicit Face(std::string bytes) : bytes_(std::move(bytes)) {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library)) throw std::runtime_error("the font library does not start");
        // Owned before the face is opened, so that the throw below also ends the library.
        library_.reset(library);
        const auto* data = reinterpret_cast<const FT_Byte*>(bytes_.data());
        // The test for zero units keeps `InEms` from dividing by zero.
        if (FT_New_Memory_Face(library, data, static_cast<FT_Long>(bytes_.size()), 0, &face_) ||
            !FT_IS_SCALABLE(face_) || face_->units_per_EM == 0) {
            throw std::runtime_error("not a scalable font");
        }
    }

    float ascent() const { return InEms(face_->ascender); }
    float descent() const { return -InEms(face_->descender); }

    float Advance(char32_t character) {
        // A failed lookup stays in the cache as 0, so the font is asked only once for each
        // character.
        const auto [known, isNew] = advances_.try_emplace(character);
        FT_Fixed advance = 0;
        if (isNew && !FT_Get_Advance(face_, IndexOf(character), FT_LOAD_NO_SCALE, &advance))
            known->second = InEms(advance);
        return known->second;
    }

    /// Empty for a glyph that is damaged or absurdly large.
    Bitmap Render(char32_t character, int pixelSize, Style style) {
        if (FT_Set_Pixel_Sizes(face_, 0, pixelSize) ||
            FT_Load_Glyph(face_, IndexOf(character), FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT)) {
            return {};
        }
        FT_GlyphSlot slot = face_->glyph;
        if (style.bold) FT_GlyphSlot_Embolden(slot);
        if (style.italic) FT_GlyphSlot_Oblique(slot);
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        // Outline units are 1/64 pixel: a box 1280 units wide is 20 pixels. The check comes before
        // rendering, so that no huge bitmap is allocated.
        const FT_Pos side = std::max(box.xMax - box.xMin, box.yMax - box.yMin) / 64;
        if (side > largestGlyphSide || FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) return {};

        const auto width = static_cast<int>(slot->bitmap.width);
        const auto height = static_cast<int>(slot->bitmap.rows);
        // Moved out by one pixel for the margin. With a top of 10 and a height of 12 the bottom is
        // -3: two glyph rows below the baseline and a clear one.
        Bitmap bitmap{slot->bitmap_left - 1, slot->bitmap_top - height - 1, width + 2, height + 2};
        bitmap.pixels.assign(static_cast<size_t>(bitmap.width) * bitmap.height, clear);
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x) {
                // FreeType's rows run from the top down: of 3 rows, row 0 lands in row 3 and row 2
                // in row 1, leaving rows 0 and 4 clear. Only alpha is written.
                bitmap.pixels[(height - row) * bitmap.width + x + 1].a =
                    slot->bitmap.buffer[row * slot->bitmap.pitch + x];
            }
        }
        return bitmap;
    }

private:
    float InEms(FT_Long units) const { return static_cast<float>(units) / face_->units_per_EM; }

    // FreeType answers 0 for a character that the font lacks, so the marks are tried in turn; 0
    // itself selects the font's missing glyph.
    FT_UInt IndexOf(char32_t character) const {
        for (const char32_t candidate : {character, U'\uFFFD', U'\u25A1', U'?'}) {
            if (const FT_UInt index = FT_Get_Char_Index(face_, candidate)) return index;
        }
        return 0;
    }

    // FreeType reads this memory without copying it. Declared before the library, it is destroyed
    // after it.
    std::string bytes_;
    std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> library_{nullptr, FT_Done_FreeType};
    /// Goes with the library.
    FT_Face face_ = nullptr;
    std::unordered_map<char32_t, float> advances_;
};

/// Packs glyphs in rows. When its texture is full it takes a larger one, and at the largest size it starts afresh.
class Font::Atlas {
public:
    explicit Atlas(int side) : texture(std::make_shared<Texture>(side, side, clear)) {}

    Glyph Add(const Bitmap& bitmap) {
        if (texture->IsDestroyed()) *this = Atlas(firstAtlasSide);
        while (!FindRoom(bitmap)) MakeRoom();
        texture->SetPixels(x_, y_, bitmap.width, bitmap.height, bitmap.pixels);
        const auto at = [&](int x, int y) {
            return Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(bitmap.width),
                        static_cast<float>(bitmap.height)};
        };
        const Glyph glyph{at(bitmap.left, bitmap.bottom), at(x_, y_)};
        x_ += bitmap.width;
        rowHeight_ = std::max(rowHeight_, bitmap.height);
        return glyph;
    }

    std::shared_ptr<Texture> texture;
    std::unordered_map<uint64_t, Glyph> glyphs;

private:
    bool FindRoom(const Bitmap& bitmap) {
        // Starts a new row above the tallest glyph of this one. `rowHeight_` falls to 0, so that a
        // second call after the texture has grown does not skip further.
        if (x_ + bitmap.width > texture->width()) {
            x_ = 0;
            y_ += std::exchange(rowHeight_, 0);
        }
        return y_ + bitmap.height <= texture->height();
    }

    void MakeRoom() {
        const int side = texture->width();
        // The fresh atlas also forgets its glyphs; they are rendered again when next asked for.
        if (side >= largestAtlasSide) {
            *this = Atlas(side);
            return;
        }
        // The old pixels keep their place at the corner, so the sources in `glyphs` and the
        // packing position stay valid; only coordinates relative to the texture's size change.
        auto larger = std::make_shared<Texture>(2 * side, 2 * side, clear);
        larger->SetPixels(0, 0, side, side, texture->GetPixels(0, 0, side, side));
        texture = std::move(larger);
    }

    int x_ = 0, y_ = 0, rowHeight_ = 0;
};

const Description Font::description = Describe<Font, Asset>("Runtime.Font");

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> shared;
    if (!shared || shared->IsDestroyed()) shared = Resources::Load<Font>("Fonts/Default");
    if (!shared) shared = std::make_shared<Font>();
    return shared;
}

Event<Font&>& Font::textureRebuilt() {
    static Event<Font&> event;
    return event;
}

Font::Font() : atlas_(std::make_unique<Atlas>(1)) {}

Font::Font(std::string bytes)
    : face_(std::make_unique<Face>(std::move(bytes))), atlas_(std::make_unique<Atlas>(firstAtlasSide)) {}

Font::~Font() = default;

float Font::ascent() const { return face_ ? face_->ascent() : blankAscent; }

float Font::descent() const { return face_ ? face_->descent() : blankDescent; }

float Font::Advance(char32_t character) { return face_ ? face_->Advance(character) : BlankAdvance(character); }

Font::Glyph Font::GetGlyph(char32_t character, int pixelSize, Style style) {
    const auto size = static_cast<float>(pixelSize);
    if (!face_) return {{0, 0, size * BlankAdvance(character), size * blankAscent}};

    // Character in the upper half, size and style in the lower: size 16 in bold gives 16 * 4 + 2 =
    // 66 there.
    const uint64_t key =
        uint64_t{character} << 32 | static_cast<uint32_t>(pixelSize) << 2 | style.bold << 1 | style.italic;
    if (const auto known = atlas_->glyphs.find(key); known != atlas_->glyphs.end()) return known->second;
    // A copy of the pointer, not a reference: it has to go on naming the old texture, and keeps it
    // alive so that a new one cannot take its address.
    const std::shared_ptr<Texture> before = texture();
    const Glyph glyph = atlas_->Add(face_->Render(character, pixelSize, style));
    // Stored after `Add`, which may empty the map, and before the event, so that a handler asking
    // for this glyph finds it.
    atlas_->glyphs[key] = glyph;
    if (texture() != before) textureRebuilt().RaiseGuarded(*this);
    return glyph;
}

const std::shared_ptr<Texture>& Font::texture() const { return atlas_->texture; }

void Font::Release() {
    // Without a face the font goes on answering as a blank one.
    face_.reset();
    *atlas_ = Atlas(1);
    textureRebuilt().RaiseGuarded(*this);
}

}  // namespace runtime
