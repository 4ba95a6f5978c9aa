#pragma once

#include <vector>

#include "runtime/assets/asset.h"

namespace runtime {

/// The base of assets that are nothing but described fields. An ".asset" file names the class and sets them.
class DataAsset : public Asset {
public:
    static const Description description;
};

/// Lists the bundles of one build. It comes in a bundle of its own, under the name "AssetBundleManifest".
class AssetBundleManifest final : public DataAsset {
public:
    static const Description description;

    std::vector<std::string> bundles;
};

}  // namespace runtime
