/*
 * Makes sprites from ".sprite" files and from plain pictures. A picture first looks for a
 * ".sprite" file of the same name, and without one becomes a sprite over its whole area. Both ways
 * end in the constructor, which checks the rectangle and derives the texture coordinates.
 */
#include "runtime/graphics/sprite.h"

#include "runtime/assets/asset_store.h"
#include "runtime/base/class_info.h"
#include "runtime/scene/scene_reader.h"

namespace runtime {
namespace {

// A rect that stays empty stands for the whole texture.
struct SpriteFile final : Object {
    std::shared_ptr<Texture> texture;
    std::optional<Rect> rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    Vector4 border;
};

[[maybe_unused]] const Description fileDescription = Describe<SpriteFile>("Runtime.SpriteFile")
                                                         .Field("texture", &SpriteFile::texture)
                                                         .Field("rect", &SpriteFile::rect)
                                                         .Field("pivot", &SpriteFile::pivot)
                                                         .Field("pixelsPerUnit", &SpriteFile::pixelsPerUnit)
                                                         .Field("border", &SpriteFile::border);

// Accepts null because FromDetails calls it before the constructor can reject a missing texture.
Rect AllOf(const Texture* texture) { return texture ? Rect{0, 0, texture->size().x, texture->size().y} : Rect(); }

std::shared_ptr<EngineObject> FromDetails(const AssetFile& file) {
    SpriteFile details;
    ReadFields(details, file);
    return std::make_shared<Sprite>(details.texture, details.rect.value_or(AllOf(details.texture.get())), details.pivot,
                                    details.pixelsPerUnit, details.border);
}

std::shared_ptr<EngineObject> FromPicture(const AssetFile& file) {
    // "art/hero.png" looks for "art/hero.sprite".
    const std::string details = file.entry.substr(0, file.entry.rfind('.')) + ".sprite";
    if (auto sprite = file.store.Load(details, *Sprite::description)) return sprite;
    // Pictures are registered for Texture as well, so the type passed here decides which loader
    // runs.
    return Sprite::Whole(std::static_pointer_cast<Texture>(file.store.Load(file.entry, *Texture::description)));
}

[[maybe_unused]] const bool kinds =
    AssetKind::Register({&typeid(Sprite), {".sprite"}, FromDetails}) &&
    AssetKind::Register({&typeid(Sprite), {".png", ".jpg", ".jpeg"}, FromPicture, true});

}  // namespace

const Description Sprite::description = Describe<Sprite, Asset>("Runtime.Sprite");

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit), border_(border) {
    if (!texture_) throw std::invalid_argument("a sprite needs a texture");
    const Vector2 size = texture_->size();
    // Touching the edge is allowed: 64 pixels from x = 64 fit a texture 128 wide. A NaN fails the
    // comparisons and is refused.
    const bool isInside = rect.x >= 0 && rect.y >= 0 && rect.max().x <= size.x && rect.max().y <= size.y;
    if (!(isInside && rect.width > 0 && rect.height > 0)) {
        throw std::invalid_argument("a sprite must cover a part of its texture");
    }
    if (!(pixelsPerUnit > 0)) throw std::invalid_argument("a sprite's pixels per unit must be above zero");
    // In a texture 128 wide, x = 32 and width = 64 become 0.25 and 0.5. The checks above rule out
    // a size of zero.
    uv_ = {rect.x / size.x, rect.y / size.y, rect.width / size.x, rect.height / size.y};
}

std::shared_ptr<Sprite> Sprite::Whole(const std::shared_ptr<Texture>& texture) {
    // Comes before the texture's name is read, so a null texture ends in the constructor's
    // exception.
    auto sprite = std::make_shared<Sprite>(texture, AllOf(texture.get()));
    sprite->SetName(texture->name());
    return sprite;
}

}  // namespace runtime
