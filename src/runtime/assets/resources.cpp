/*
 * Serves the "resources" folder through one store, which lists the folder at its first use and not
 * again. Bundles drop their unused assets first, since those may hold the last references to
 * built-in ones.
 */
#include "runtime/assets/resources.h"

#include "runtime/assets/asset_bundle.h"
#include "runtime/io/local_address.h"
#include "runtime/loop/application.h"

namespace runtime {

AssetStore& Resources::store() {
    static AssetStore store("resources", local::ListPackage(Application::package(), "resources"),
                            [](const std::string& entry) {
                                return local::Read(local::PackageAddress(Application::package(), "resources/" + entry));
                            });
    return store;
}

void Resources::UnloadUnusedAssets() {
    for (const auto& bundle : AssetBundle::Loaded()) bundle->store().DropUnused();
    store().DropUnused();
}

}  // namespace runtime
