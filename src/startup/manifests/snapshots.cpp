#include "startup/manifests/snapshots.h"

#include "script/override.h"

namespace QX::Framework {

ManifestSnapshot::ManifestSnapshot() { OVERRIDABLE_NEW(ManifestSnapshot); }

ManifestSnapshot::Item::Item() { OVERRIDABLE_NEW(Item); }

ManifestSnapshot::Item::Item(int id_, int64_t size_, std::string fileMd5_, std::string fileName_, std::string filePath_)
    : id(id_),
      size(size_),
      fileMd5(std::move(fileMd5_)),
      fileName(std::move(fileName_)),
      filePath(std::move(filePath_)) {
    OVERRIDABLE_NEW(Item, id, size, fileMd5, fileName, filePath);
}

}  // namespace QX::Framework
