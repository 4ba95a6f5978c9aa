#pragma once

#include "runtime/assets/data_asset.h"
#include "runtime/base/collections.h"

/// Frame animations, each a list of names of sprites in the dynamic atlas.
class FolderFrameAsset final : public runtime::DataAsset {
public:
    struct FolderData {
        FolderData();

        /// The animation's name.
        std::string folderName;
        /// In playing order; may be null.
        runtime::SharedList<std::string> spriteNames;
    };

    static const runtime::Description description;

    FolderFrameAsset();

    std::optional<runtime::SharedList<FolderData>> folders = std::make_shared<runtime::List<FolderData>>();
};
