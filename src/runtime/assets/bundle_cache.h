#pragma once

#include "runtime/assets/asset_bundle.h"

namespace runtime {

/// Keeps downloaded bundles in the data folder's "BundleCache", by address and version. Main thread only.
class BundleCache {
public:
    struct Result {
        /// Null after a failure, which `error` describes.
        std::shared_ptr<AssetBundle> bundle;
        std::string error;
    };

    /// In bytes. When a download takes the cache beyond it, the oldest files go.
    static inline int64_t limit = int64_t{4} << 30;

    /// From the cache, or else from the address. Only what turns out to be a bundle is kept.
    static Task<Result> Load(std::string address, int version);
    /// Bundles that are loaded stay so. A failure is logged.
    static void Clear();
};

}  // namespace runtime
