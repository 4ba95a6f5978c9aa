#pragma once

#include "runtime/io/web_request.h"

/// Fetching one file of a module.
namespace file_download {

/// How often a file is tried again after its first attempt has failed.
constexpr int retries = 3;

/// Starts one attempt. The file is written, off the main thread, only when its bytes have the manifest's digest,
/// and the request succeeds only when it is on disk.
std::shared_ptr<runtime::WebRequest> Start(const std::string& url, std::string path, std::string digest);

}  // namespace file_download
