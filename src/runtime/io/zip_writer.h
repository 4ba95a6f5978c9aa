#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct zip;

namespace runtime {

enum class CompressionLevel { Optimal, Fastest, NoCompression };

/// Creates a zip archive or changes one. Nothing touches the file until `Commit` replaces it whole.
/// Failures are `std::runtime_error`s that name the archive.
class ZipWriter {
public:
    struct Entry {
        std::string name;
        uint64_t size;
    };

    explicit ZipWriter(std::string path);

    /// Entries keep their index: it counts those that have been removed too.
    size_t nextIndex() const;
    Entry EntryAt(size_t index) const;
    void Remove(size_t index);
    /// The file is read by `Commit`, piece by piece.
    void AddFile(const std::string& name, const std::string& file, CompressionLevel level);
    void AddFolder(const std::string& name);

    /// The writer's last call.
    void Commit();

private:
    void Check(bool succeeded) const;

    std::string path_;
    std::unique_ptr<zip, void (*)(zip*)> archive_;
};

}  // namespace runtime
