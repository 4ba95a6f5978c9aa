/*
 * Decodes ".asset" files: the "class" member of the JSON object picks a described class, an
 * instance is created, and `ReadFields` fills it from the same object. Bad input throws, which
 * `AssetStore::LoadEntry` logs and turns into null.
 */
#include "runtime/assets/data_asset.h"

#include "runtime/assets/asset_store.h"
#include "runtime/base/class_info.h"
#include "runtime/base/json.h"
#include "runtime/scene/scene_reader.h"

namespace runtime {
namespace {

std::shared_ptr<EngineObject> Decode(const AssetFile& file) {
    const Value json = ParseJson(file.Read());
    const auto* members = json.As<Collection>();
    if (!members || members->IsSequence()) throw std::invalid_argument("a JSON object expected");
    const ClassInfo& type = Convert<ClassInfo>::From(members->Get("class"));
    // The static cast below relies on the first test, and the call of `create` on the second,
    // since a described class may lack one.
    if (!type.IsA(typeid(DataAsset)) || !type.create) throw std::invalid_argument(type.name + " is not a data asset");
    const auto asset = std::static_pointer_cast<DataAsset>(type.create());
    ReadFields(*asset, *members, file.store);
    return asset;
}

[[maybe_unused]] const bool kind = AssetKind::Register({&typeid(DataAsset), {".asset"}, Decode});

}  // namespace

const Description DataAsset::description = Describe<DataAsset, Asset>("Runtime.DataAsset");
const Description AssetBundleManifest::description =
    Describe<AssetBundleManifest, DataAsset>("Runtime.AssetBundleManifest")
        .Field("bundles", &AssetBundleManifest::bundles);

}  // namespace runtime
