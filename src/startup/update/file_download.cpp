#include "startup/update/file_download.h"

#include "storage/files/resource_file.h"

namespace file_download {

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
