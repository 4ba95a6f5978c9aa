/*
 * Turns zip bytes into loaded bundles. Direct and background loads both go through `Open`, which
 * turns any standard exception into a logged null, and then `Enter`, which puts the bundle into
 * `loaded`, the map that listing and unloading work from. Entries are read from the archive later,
 * when the bundle's store asks for them. The map has no lock, so a background load hands only
 * `Open` to the pool and enters the bundle from the coroutine.
 */
#include "runtime/assets/asset_bundle.h"

#include <fmt/core.h>

#include "runtime/base/class_info.h"
#include "runtime/base/console.h"
#include "runtime/base/strings.h"
#include "runtime/io/local_address.h"
#include "runtime/io/zip_reader.h"
#include "runtime/loop/loop.h"

namespace runtime {
namespace {

using Archive = std::shared_ptr<const ZipReader>;
/// Gives a bundle's bytes, on any thread.
using Source = std::function<std::string()>;

/// By serial number, which is the order of loading.
std::map<uint64_t, std::shared_ptr<AssetBundle>> loaded;

[[maybe_unused]] const bool unloadsAtShutdown = [] {
    Loop::On(Phase::Shutdown).Add([] { AssetBundle::UnloadAll(false); });
    return true;
}();

std::string ReadEntry(const ZipReader& archive, const std::string& entry) {
    // The limit is atomic and read once, so the message shows the value that was compared. An
    // entry that lists exactly the limit still passes.
    const uint64_t size = archive.DeclaredSize(entry), limit = AssetBundle::entryLimit;
    if (size > limit)
        throw std::runtime_error(
            fmt::format("the entry lists {} bytes, more than bundles.entryLimit ({})", size, limit));
    return archive.Read(entry);
}

Source FromBytes(std::string bytes) {
    // The call moves the bytes out instead of copying them, so a source of this kind can be used
    // only once.
    return [bytes = std::move(bytes)]() mutable { return std::move(bytes); };
}

Source FromFile(const std::string& address, size_t offset) {
    // Reads when it is called, not when it is made. An offset past the end makes `erase` throw
    // `std::out_of_range`, which `Open` logs like any other failure.
    return [address, offset] { return std::move(local::Read(address).erase(0, offset)); };
}

Archive Open(const std::string& name, const Source& source) {
    try {
        return std::make_shared<ZipReader>(name, source());
    } catch (const std::exception& error) {
        Console::LogError(std::string("cannot load a bundle: ") + error.what());
        return nullptr;
    }
}

std::shared_ptr<AssetBundle> Enter(const std::string& name, Archive archive) {
    if (!archive) return nullptr;
    const auto bundle = std::make_shared<AssetBundle>(files::NameOf(name), std::move(archive));
    return loaded[bundle->serial] = bundle;
}

Task<std::shared_ptr<AssetBundle>> LoadInBackground(std::string name, Source source) {
    // `name` is copied into the job because `Enter` still needs it afterwards.
    const auto opened = InBackground([name, source = std::move(source)] { return Open(name, source); });
    // Else it would depend on the threads whether the caller goes on before its first wait.
    co_await NextFrame();
    co_return Enter(name, co_await opened);
}

}  // namespace

const Description AssetBundle::description = Describe<AssetBundle, EngineObject>("Runtime.AssetBundle");

// The reader shares ownership of the archive, which therefore lives at least as long as the store
// has this reader.
AssetBundle::AssetBundle(const std::string& name, std::shared_ptr<const ZipReader> archive)
    : store_(name, archive->names(), [archive](const std::string& entry) { return ReadEntry(*archive, entry); }) {
    SetName(name);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, const std::string& name) {
    return Enter(name, Open(name, FromBytes(std::move(bytes))));
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& address, size_t offset) {
    return Enter(address, Open(address, FromFile(address, offset)));
}

Task<std::shared_ptr<AssetBundle>> AssetBundle::LoadFromMemoryAsync(std::string bytes, std::string name) {
    return LoadInBackground(std::move(name), FromBytes(std::move(bytes)));
}

Task<std::shared_ptr<AssetBundle>> AssetBundle::LoadFromFileAsync(std::string address, size_t offset) {
    return LoadInBackground(address, FromFile(address, offset));
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::Loaded() {
    std::vector<std::shared_ptr<AssetBundle>> bundles;
    for (const auto& [serial, bundle] : loaded) bundles.push_back(bundle);
    return bundles;
}

void AssetBundle::UnloadAll(bool destroyAssets) {
    // `Loaded` returns a copy, which matters here: `Unload` erases from the map, and that would
    // invalidate an iterator over it.
    for (const auto& bundle : Loaded()) bundle->Unload(destroyAssets);
}

std::shared_ptr<EngineObject> AssetBundle::LoadFirst() {
    // Only the first entry is tried; when it fails, no later one stands in for it.
    return store_.entries().empty() ? nullptr : store_.Load(store_.entries().front(), *EngineObject::description);
}

std::vector<std::string> AssetBundle::scenePaths() const {
    std::vector<std::string> paths = store_.entries();
    std::erase_if(paths, [](const std::string& entry) {
        return !ToLower(entry).starts_with("scenes/") || !ToLower(entry).ends_with(".json");
    });
    return paths;
}

void AssetBundle::Unload(bool destroyAssets) {
    if (IsDestroyed()) return;
    // The map may hold the last reference, so without `self` the erase below could delete the
    // bundle in the middle of this method.
    const std::shared_ptr<AssetBundle> self = Share(*this);
    MarkDestroyed();
    loaded.erase(serial);
    store_.DropAll(destroyAssets);
    // Replacing the store lets go of its reader, and with it the archive. The null reader is not
    // called, since a store without entries finds no candidate for any name.
    store_ = AssetStore(name(), {}, nullptr);
}

}  // namespace runtime
