#include "startup/update/file_download.h"

#include "runtime/io/files.h"
#include "storage/files/resource_file.h"

namespace file_download {

std::shared_ptr<runtime::WebRequest> Start(const std::string& url, std::string path, std::string digest) {
    auto request = std::make_shared<runtime::WebRequest>(url);
    request->HandBodyTo([path = std::move(path), digest = std::move(digest)](std::string_view body) {
        if (resource_file::Digest(path, body) != digest) throw std::runtime_error("the digest is not the manifest's");
        runtime::files::Replace(path, body);
    });
    request->Send();
    return request;
}

}  // namespace file_download
