#include "storage/files/resource_file.h"

#include <stdexcept>

#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "storage/ciphers/digest.h"

namespace resource_file {
namespace {

bool IsHashedWhole(std::string_view name) { return name.ends_with(".txt"); }

[[noreturn]] void ThrowTooShort() { throw std::runtime_error("the data is shorter than a resource header"); }

}  // namespace

std::string_view PayloadOf(std::string_view content) {
    if (content.size() < headerSize) ThrowTooShort();
    return content.substr(headerSize);
}

std::string Digest(std::string_view name, std::string_view content) {
    return runtime::ToHex(Md5::Of(IsHashedWhole(name) ? content : PayloadOf(content)));
}

std::string DigestOfFile(const std::string& path) { return DigestOfFile(path, path); }

std::string DigestOfFile(const std::string& path, std::string_view name) {
    Md5 md5;
    size_t toSkip = IsHashedWhole(name) ? 0 : headerSize;
    runtime::files::ReadInPieces(path, [&](std::string_view piece) {
        const size_t skipped = std::min(toSkip, piece.size());
        toSkip -= skipped;
        md5.Add(piece.substr(skipped));
    });
    if (toSkip > 0) ThrowTooShort();
    return runtime::ToHex(md5.Finish());
}

}  // namespace resource_file
