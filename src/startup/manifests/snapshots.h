#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/base/object.h"

// Compiled-in copies of the hall's and the main module's manifests, for reference. The build has qxsnap write their
// constructors from the release that it packages.

namespace QX::Framework {

/// The header attributes are texts, exactly as the manifest has them.
struct ManifestSnapshot : runtime::Object {
    struct Item {
        Item();
        /// As the generated snapshots list them.
        Item(int id, int64_t size, std::string fileMd5, std::string fileName, std::string filePath);

        int id = 0;
        int64_t size = 0;
        std::string fileMd5, fileName, filePath;
    };

    ManifestSnapshot();

    std::string timestamp, version, rescode, code, platform, gameid, modulename, autodownloadsize;
    /// In manifest order.
    std::vector<Item> items;
};

struct XML_Hall final : ManifestSnapshot {
    XML_Hall();
};

struct XML_Tovrel final : ManifestSnapshot {
    XML_Tovrel();

    std::string reqhallminversion;
};

}  // namespace QX::Framework
