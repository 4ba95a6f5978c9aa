#include "startup/manifests/file_digests.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "runtime/io/files.h"
#include "script/override.h"
#include "storage/files/resource_file.h"

namespace {

std::string DigestOf(const std::string& path) {
    try {
        return runtime::files::IsFile(path) ? resource_file::DigestOfFile(path) : "";
    } catch (const std::exception&) {
        return "unreadable";
    }
}

}  // namespace

FileDigests::FileDigests() { OVERRIDABLE_NEW(FileDigests); }

void FileDigests::Prepare(const std::vector<std::string>& paths) {
    OVERRIDABLE(Prepare, paths);
    std::vector<std::pair<const std::string, std::string>*> open;
    known_.reserve(known_.size() + paths.size());
    for (const std::string& path : paths) {
        if (const auto [entry, isNew] = known_.try_emplace(path); isNew) open.push_back(&*entry);
    }

    std::atomic<size_t> next = 0;
    const auto work = [&] {
        for (size_t index = next++; index < open.size(); index = next++)
            open[index]->second = DigestOf(open[index]->first);
    };
    // Threads of its own: the caller waits, and the pool may be busy with slow jobs.
    std::vector<std::jthread> helpers;
    const size_t threads = std::min<size_t>(std::thread::hardware_concurrency(), open.size());
    while (helpers.size() + 1 < threads) helpers.emplace_back(work);
    work();
}

const std::string& FileDigests::Of(const std::string& path) {
    OVERRIDABLE(Of, path);
    if (!known_.contains(path)) Prepare({path});
    return known_.at(path);
}
