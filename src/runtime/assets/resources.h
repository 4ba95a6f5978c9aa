#pragma once

#include "runtime/assets/asset_store.h"

namespace runtime {

/// The built-in resources: the package's "resources" folder.
class Resources {
public:
    static AssetStore& store();

    /// Null when it is absent or does not decode; see `AssetStore` for how names match.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& name) {
        return std::static_pointer_cast<T>(store().Load(name, *T::description));
    }

    /// Frees the decoded assets, here and in the bundles, that nobody holds.
    static void UnloadUnusedAssets();
};

}  // namespace runtime
