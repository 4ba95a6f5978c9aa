#pragma once

#include <string>
#include <unordered_map>
#include <vector>

/// The digests that manifests carry, of files on disk. Each is worked out once and then remembered, so an object
/// serves one comparison.
class FileDigests {
public:
    FileDigests();

    /// Works out these side by side, ahead of the questions.
    void Prepare(const std::vector<std::string>& paths);
    /// "" for a missing file, and a text that is no digest for an unreadable one.
    const std::string& Of(const std::string& path);

private:
    /// Hashed, since the paths of one folder share long beginnings.
    std::unordered_map<std::string, std::string> known_;
};
