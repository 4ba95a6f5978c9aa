#pragma once

#include <optional>

#include "runtime/assets/data_asset.h"
#include "runtime/base/collections.h"
#include "runtime/graphics/texture.h"

/// The pictures from which the dynamic atlas is made.
class ImageCollection final : public runtime::DataAsset {
public:
    using Images = runtime::List<std::shared_ptr<runtime::Texture>>;

    static const runtime::Description description;

    ImageCollection();

    std::optional<std::shared_ptr<Images>> images = std::make_shared<Images>();

private:
    void Release() override;
};
