#pragma once

#include "runtime/ui/image.h"

/// Shows pictures from the web in images. Each address's sprite is kept for the rest of the run, for all instances.
class DownloadSpriteFromURL final : public runtime::Component {
public:
    static const runtime::Description description;

    DownloadSpriteFromURL();

    /// An inactive object shows a picture that has been kept, but downloads none. A failure is only logged.
    void LoadSprite(const std::string& address, runtime::Image* image);
    /// Serves the request that is the latest as it starts.
    runtime::Routine LoadSpriteFromURL();

private:
    static inline std::map<std::string, std::shared_ptr<runtime::Sprite>> mSprites;

    std::string url;
    runtime::Ref<runtime::Image> targetImage;
};
