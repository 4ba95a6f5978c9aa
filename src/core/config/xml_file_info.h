#pragma once

#include <cstdint>
#include <string>

#include "runtime/base/object.h"

namespace QX::Framework {

/// One file of a module manifest.
struct XMLFileInfo final : runtime::Object {
    static const runtime::Description description;

    XMLFileInfo();

    int id = 0;
    int gameID = 0;
    int64_t size = 0;
    std::string fileName;
    std::string fileMD5;
    std::string platform;
    int loadType = 0;
    /// Below the module's folder, beginning with "/".
    std::string filePath;
    std::string gameName;
    std::string urlPath;
};

}  // namespace QX::Framework
