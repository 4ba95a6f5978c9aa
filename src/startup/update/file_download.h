#pragma once

#include "runtime/io/web_request.h"

/// Fetching one file of a module.
namespace file_download {

/// How often a file is tried again after its first attempt has failed.
constexpr int retries = 3;

/// The most bytes that a file may turn out to have: a manifest whose sizes are somewhat off still installs, since
/// the digest decides, but a server that sends on and on is cut off.
constexpr uint64_t LongestFor(int64_t listedSize) {
    const uint64_t listed = listedSize > 0 ? static_cast<uint64_t>(listedSize) : 0;
    return listed + listed / 4 + (1 << 20);
}

/// The listed sizes together, which a hostile manifest could make more than a number holds.
uint64_t TotalOf(const std::vector<int64_t>& listedSizes);
/// Whether that many bytes fit in the data folder; when they do not, says so in the log, after the prefix. A download
/// that cannot fit would fill the disk only to fail.
bool FitsOnDisk(uint64_t needed, const std::string& logPrefix);

/// Starts one attempt. The body goes to a file beside `path` as it arrives, and takes its place only when it has
/// the manifest's digest; the request succeeds only when it is there.
std::shared_ptr<runtime::WebRequest> Start(const std::string& url, std::string path, std::string digest,
                                           int64_t listedSize);

}  // namespace file_download
