/*
 * Opens a bundle from its cache file, or else downloads it and then writes that file. The version
 * is part of the file name, so a new version is downloaded beside the old one, which stays until
 * the size limit or `Clear` removes it. Saving comes last, when the result is already complete.
 */
#include "runtime/assets/bundle_cache.h"

#include <filesystem>
#include <map>

#include <fmt/core.h>

#include "runtime/base/error.h"
#include "runtime/io/files.h"
#include "runtime/io/web_request.h"
#include "runtime/loop/application.h"

namespace runtime {
namespace {

[[maybe_unused]] const bool kept = files::KeepForTheShell([] { return "BundleCache"; });

std::string Folder() { return Application::dataFolder() + "/BundleCache"; }

std::string FileFor(const std::string& address, int version) {
    return fmt::format("{}/{:016x}-{}", Folder(), std::hash<std::string>()(address), version);
}

void DropOldestBeyond(int64_t limit) {
    std::multimap<std::filesystem::file_time_type, std::string, std::greater<>> newestFirst;
    for (const std::string& file : files::List(Folder()))
        newestFirst.emplace(std::filesystem::last_write_time(file), file);
    int64_t total = 0;
    for (const auto& [time, file] : newestFirst) {
        // Removed files still count, so once the limit is passed every older file goes too. With a
        // limit of 4 GiB and files of 2, 1, 2 and 0.5 GiB, newest first, the last two are removed.
        total += static_cast<int64_t>(files::SizeOf(file));
        if (total > limit) files::Remove(file);
    }
}

}  // namespace

Task<BundleCache::Result> BundleCache::Load(std::string address, int version) {
    const std::string file = FileFor(address, version);
    Result result;
    if (files::IsFile(file)) result.bundle = co_await AssetBundle::LoadFromFileAsync(file);
    // A cached file that does not open falls through to the download, which replaces it.
    if (result.bundle) co_return result;

    WebRequest request(address);
    co_await request.Send();
    if (!request.succeeded()) co_return Result{nullptr, request.error()};
    result.bundle = co_await AssetBundle::LoadFromMemoryAsync(request.data(), address);
    if (!result.bundle) co_return Result{nullptr, address + " is not a bundle"};
    Guarded([&] {
        files::Replace(file, request.data());
        DropOldestBeyond(limit);
    });
    co_return result;
}

void BundleCache::Clear() {
    Guarded([] { files::Remove(Folder()); });
}

}  // namespace runtime
