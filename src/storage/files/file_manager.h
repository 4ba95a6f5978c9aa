#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/text/encodings.h"

/// How an operation of `FileManager` went.
struct FileCatchData {
    bool state = true;
    /// Of the error, if there was one: a missing file or an empty argument fails without a message.
    std::string message = {};
    /// What was read.
    std::optional<std::string> data = {};
};

/// File operations that report a failure in a record instead of throwing, on any thread. Those that give a `Result`
/// give nothing for an empty argument. A file is replaced whole or not at all.
class FileManager {
public:
    using Result = std::optional<FileCatchData>;
    using Text = std::optional<std::string>;
    using Paths = std::optional<std::vector<std::string>>;
    using Bytes = std::span<const std::byte>;

    static constexpr const char* AssetsFolderName = "Assets";

    /// Takes either separator.
    static Result ReadAllText(const std::string& path);
    static Result ReadAllBytes(const std::string& path);
    static Result WriteAllText(const std::string& path, const std::string& info,
                               encodings::Encoding encoding = encodings::Encoding::Utf8);
    static Result WriteAllBytes(const std::string& filePath, const std::string& data);
    /// These two fail for no bytes.
    static FileCatchData WriteAllBytes(const std::string& filePath, Bytes bytes);
    static FileCatchData WriteAllBytes(const std::string& filePath, Bytes bytes, size_t from, size_t length);

    static FileCatchData CreateDirectory(const std::string& path);
    static Result CopyFile(const std::string& from, const std::string& to);
    /// Files that only the target has stay.
    static Result CopyDirectory(const std::string& from, const std::string& to);
    /// These two succeed when there is nothing to delete.
    static FileCatchData DeleteFile(const std::string& path);
    static Result DeleteDirectory(const std::string& path);
    /// Leaves an empty folder. A failure is logged.
    static bool ClearDirectory(const std::string& folderPath);

    // These four throw when the file system fails.
    static int64_t GetLength(const std::string& path);
    /// These two look at any depth.
    static Paths GetSpecifyFilesInFolder(const std::string& path, const std::string& pattern);
    static Paths GetAllDirsInFolder(const Text& path);
    static void CheckFileAndCreateDirWhenNeeded(const std::string& filePath);

    static Text GetBytesByString(const std::string& info);
    static Text GetStringByBytes(const Text& bytes);
    /// These two turn backslashes into slashes.
    static Text Replace(const std::string& s);
    static Text FormatToEnginePath(const Text& path);
    /// With "Assets" in place of the package's path; nothing for a path outside the package.
    static Text FullPathToAssetPath(const Text& full_path);
    /// With its point, in lower case.
    static Text GetFileExtension(const Text& path);
    /// Cuts at the last point, also one in a folder's name.
    static Text RemoveFileExtension(const Text& path);
};
