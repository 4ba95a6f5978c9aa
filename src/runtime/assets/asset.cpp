/*
 * Destroys an asset at most once: it is marked before `Release` frees the data, so a repeated call
 * returns early and holders keep a valid, empty object.
 */
#include "runtime/assets/asset.h"

#include "runtime/base/class_info.h"
#include "runtime/base/strings.h"

namespace runtime {

const Description Asset::description = Describe<Asset, EngineObject>("Runtime.Asset");
const Description TextAsset::description = Describe<TextAsset, Asset>("Runtime.TextAsset");

void Asset::DestroyImmediate() {
    if (IsDestroyed()) return;
    MarkDestroyed();
    Release();
}

std::string TextAsset::text() const { return std::string(WithoutByteOrderMark(bytes_)); }

}  // namespace runtime
