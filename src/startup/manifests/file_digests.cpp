#include "startup/manifests/file_digests.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <string_view>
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

/// The folder of a file whose name is a plain one, so that the file can be there only if the folder is; nothing for
/// any other path.
std::optional<std::string_view> PlainFolderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || slash == 0) return std::nullopt;
    const std::string_view name = path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    return path.substr(0, slash);
}

/// Calls the work for each index, on threads of its own: the caller waits, and the pool may be busy with slow jobs.
void InParallel(size_t count, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next = 0;
    const auto worker = [&] {
        for (size_t index = next++; index < count; index = next++) work(index);
    };
    std::vector<std::jthread> helpers;
    const size_t threads = std::min<size_t>(std::thread::hardware_concurrency(), count);
    while (helpers.size() + 1 < threads) helpers.emplace_back(worker);
    worker();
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

    // Each look below the data folder walks every folder on the way, and most files of a new release have no
    // folder yet: so a folder of several files is looked at first, and the files of one that is not there are not
    // either.
    struct Folder {
        size_t files = 0;
        bool isThere = true;
    };
    std::unordered_map<std::string_view, Folder> folders;
    std::vector<Folder*> folderOf(open.size(), nullptr);
    for (size_t index = 0; index < open.size(); ++index) {
        if (const std::optional<std::string_view> folder = PlainFolderOf(open[index]->first)) {
            folderOf[index] = &folders[*folder];
            ++folderOf[index]->files;
        }
    }
    std::vector<std::pair<const std::string_view, Folder>*> shared;
    for (auto& entry : folders) {
        if (entry.second.files > 1) shared.push_back(&entry);
    }
    InParallel(shared.size(), [&](size_t index) {
        shared[index]->second.isThere = runtime::files::IsFolder(std::string(shared[index]->first));
    });
    InParallel(open.size(), [&](size_t index) {
        if (!folderOf[index] || folderOf[index]->isThere) open[index]->second = DigestOf(open[index]->first);
    });
}

const std::string& FileDigests::Of(const std::string& path) {
    OVERRIDABLE(Of, path);
    if (!known_.contains(path)) Prepare({path});
    return known_.at(path);
}
