#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/io/files.h"

struct zip;

namespace runtime {

/// Reads a zip archive, from any thread. Failures are `std::runtime_error`s that name the archive.
class ZipReader {
public:
    explicit ZipReader(const std::string& path);
    /// Over an archive in memory; the name is for error messages.
    ZipReader(std::string name, std::string bytes);

    /// Every entry in the archive's order. Those of folders end in "/".
    const std::vector<std::string>& names() const { return names_; }
    bool Contains(const std::string& entry) const;
    /// Memory grows with what really comes out, and never past the size that an entry declares: one that comes out
    /// longer fails.
    std::string Read(const std::string& entry) const;
    void ReadInPieces(const std::string& entry, const files::Sink& sink) const;

    /// These two go by the position in `names`, which tells entries of one name apart.
    void ReadAt(size_t index, const files::Sink& sink) const;
    uint64_t DeclaredSizeAt(size_t index) const;
    /// 0 for a missing entry.
    uint64_t DeclaredSize(const std::string& entry) const;

private:
    void ListEntries();

    std::string name_;
    std::string bytes_;
    std::unique_ptr<zip, void (*)(zip*)> archive_;
    std::vector<std::string> names_;
    mutable std::mutex mutex_;
};

}  // namespace runtime
