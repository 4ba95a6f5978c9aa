/*
 * Shows a picture from the web in an image, and keeps each downloaded sprite under its address so
 * that later requests need no download.
 */
#include "ui/widgets/download_sprite_from_url.h"

#include "core/logging/debuger.h"
#include "runtime/io/web_request.h"
#include "script/override.h"

using namespace runtime;

namespace {

/// Throws when the download fails or is no picture.
Task<std::shared_ptr<Sprite>> Download(std::string address) {
    WebRequest request(std::move(address));
    co_await request.Send();
    if (!request.succeeded()) throw std::runtime_error(request.error());
    co_return Sprite::Whole(Texture::Decode(request.data()));
}

}  // namespace

const Description DownloadSpriteFromURL::description =
    Describe<DownloadSpriteFromURL, Component>("DownloadSpriteFromURL");

DownloadSpriteFromURL::DownloadSpriteFromURL() { OVERRIDABLE_NEW(DownloadSpriteFromURL); }

void DownloadSpriteFromURL::LoadSprite(const std::string& address, Image* image) {
    OVERRIDABLE(LoadSprite, address, image);
    url = address;
    targetImage = image;
    if (const auto kept = mSprites.find(url); kept != mSprites.end()) {
        if (image) image->SetSprite(kept->second);
    } else if (sceneObject().activeInHierarchy()) {
        // On an inactive object nothing is started; the request is only remembered in the fields.
        StartRoutine(LoadSpriteFromURL());
    }
}

Routine DownloadSpriteFromURL::LoadSpriteFromURL() {
    OVERRIDABLE_ROUTINE(LoadSpriteFromURL);
    // Copied before the wait, because another LoadSprite call can change both fields while this
    // download runs.
    const std::string address = url;
    const Ref<Image> image = targetImage;
    try {
        const std::shared_ptr<Sprite> sprite = co_await Download(address);
        // The image may have been destroyed during the wait; the sprite is kept all the same.
        if (image) image->SetSprite(sprite);
        // If two downloads of one address overlap, the first sprite stored stays.
        mSprites.try_emplace(address, sprite);
    } catch (const std::exception& error) {
        // A failure stores nothing, so the next request for the address tries again.
        Engine::Debuger::LogError(error.what());
    }
}
