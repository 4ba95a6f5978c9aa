#include "startup/update/file_download.h"

#include <limits>

#include <fmt/core.h>

#include "core/logging/debugger.h"
#include "runtime/io/files.h"
#include "runtime/loop/application.h"
#include "storage/files/resource_file.h"

namespace file_download {

uint64_t TotalOf(const std::vector<int64_t>& listedSizes) {
    constexpr uint64_t most = std::numeric_limits<uint64_t>::max();
    uint64_t total = 0;
    for (const int64_t listed : listedSizes) {
        const uint64_t size = listed > 0 ? static_cast<uint64_t>(listed) : 0;
        total = size > most - total ? most : total + size;
    }
    return total;
}

bool FitsOnDisk(uint64_t needed, const std::string& logPrefix) {
    const uint64_t free = runtime::files::FreeSpace(runtime::Application::dataFolder());
    if (needed <= free) return true;
    Debugger::LogError(
        fmt::format("{}the download needs {} bytes, and the data folder has {} free", logPrefix, needed, free));
    return false;
}

std::shared_ptr<runtime::WebRequest> Start(const std::string& url, std::string path, std::string digest,
                                           int64_t listedSize) {
    auto request = std::make_shared<runtime::WebRequest>(url);
    request->SetBodyLimit(LongestFor(listedSize));
    request->CheckSavedFile([path, digest = std::move(digest)](const std::string& written) {
        if (resource_file::DigestOfFile(written, path) != digest) {
            throw std::runtime_error("the digest is not the manifest's");
        }
    });
    request->SaveTo(std::move(path));
    request->Send();
    return request;
}

}  // namespace file_download
