#pragma once

#include <atomic>

#include "runtime/assets/asset_store.h"
#include "runtime/loop/task.h"

namespace runtime {

class ZipReader;

/// A zip of assets. It stays loaded until `Unload`, whoever holds it; after that it reads as destroyed and empty.
class AssetBundle final : public EngineObject {
public:
    static const Description description;
    /// What the name of every bundle file ends in.
    static constexpr const char* suffix = ".ab";
    /// Past it no asset of a real module goes, and an entry that lists a larger size is refused before it is read.
    static constexpr uint64_t defaultEntryLimit = 256 << 20;
    static inline std::atomic<uint64_t> entryLimit = defaultEntryLimit;

    /// Each gives null, after logging an error that names the bundle, when the bytes are not one.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, const std::string& name = "bundle");
    /// From a local address; `offset` bytes at the start are skipped.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& address, size_t offset = 0);
    /// The same, with the reading done on the thread pool.
    static Task<std::shared_ptr<AssetBundle>> LoadFromMemoryAsync(std::string bytes, std::string name);
    static Task<std::shared_ptr<AssetBundle>> LoadFromFileAsync(std::string address, size_t offset = 0);

    /// In the order of loading.
    static std::vector<std::shared_ptr<AssetBundle>> Loaded();
    static void UnloadAll(bool destroyAssets);

    AssetBundle(const std::string& name, std::shared_ptr<const ZipReader> archive);

    AssetStore& store() { return store_; }
    /// Null when it is absent or does not decode; see `AssetStore` for how names match.
    template <class T>
    std::shared_ptr<T> Load(const std::string& name) {
        return std::static_pointer_cast<T>(store_.Load(name, *T::description));
    }
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll() {
        std::vector<std::shared_ptr<T>> all;
        for (const auto& asset : store_.LoadAll("", *T::description)) all.push_back(std::static_pointer_cast<T>(asset));
        return all;
    }
    /// The main asset, which is the first. Null when there is none or it does not decode.
    std::shared_ptr<EngineObject> LoadFirst();
    /// The entries that `Scenes` can load.
    std::vector<std::string> scenePaths() const;

    /// Frees the bundle. Assets taken from it live on, unless they are destroyed with it.
    void Unload(bool destroyAssets);
    void DestroyImmediate() override { Unload(true); }

    /// Rises with every bundle that is made.
    const uint64_t serial = ++made_;

private:
    static inline uint64_t made_ = 0;

    AssetStore store_;
};

}  // namespace runtime
