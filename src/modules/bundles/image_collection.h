#pragma once

#include <optional>

#include "runtime/assets/data_asset.h"
#include "runtime/graphics/texture.h"

/// The pictures from which the dynamic atlas is made.
class ImageCollection final : public runtime::DataAsset {
public:
    using Images = std::vector<std::shared_ptr<runtime::Texture>>;

    static const runtime::Description description;

    ImageCollection();

    std::optional<Images> images = Images();

private:
    void Release() override { images.reset(); }
};
