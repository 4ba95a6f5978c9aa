#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/base/event.h"
#include "runtime/io/zip_writer.h"

/// The entry that an operation has come to.
struct ZipProgress {
    explicit ZipProgress(int64_t size = 0, int index = 0, int count = 0, std::string path = {},
                         std::optional<std::string> name = {});

    /// Uncompressed, as the archive declares it.
    int64_t Size = 0;
    int Index = 0;
    int Count = 0;
    std::string Path;
    std::optional<std::string> Name;
};

using UnZipProgressEventArgs = ZipProgress;
using CompressProgressEventArgs = ZipProgress;

/// Zips files and folders, and lists and extracts archives, on the caller's thread. Only `GetAllDirList` throws.
///
/// An update replaces the entries that have a file's name, with either separator, and leaves the old archive when it
/// fails. It divides the names of a folder's files with backslashes; a new archive of a folder has slashes.
class ZipHelper : public runtime::Object {
public:
    using CompressionLevel = runtime::CompressionLevel;
    /// From a file's path to its entry name, in order.
    using FileMap = std::vector<std::pair<std::string, std::string>>;
    using UnZipProgressEventHandler = std::function<void(ZipHelper&, const UnZipProgressEventArgs&)>;
    using CompressProgressEventHandler = std::function<void(ZipHelper&, const CompressProgressEventArgs&)>;

    /// Before each file is extracted.
    runtime::Event<ZipHelper&, const UnZipProgressEventArgs&> unZipProgress;
    /// Before each entry is replaced. `Index` counts from 2.
    runtime::Event<ZipHelper&, const CompressProgressEventArgs&> compressProgress;

    ZipHelper();

    /// The source is a folder or a file. Both forms update an archive that exists.
    bool CreatZip(const std::string& sourceDirectoryName, const std::string& destinationArchiveFileName,
                  CompressionLevel compressionLevel, bool includeBaseDirectory);
    bool CreatZip(const FileMap& sourceDirectoryName, const std::string& destinationArchiveFileName,
                  CompressionLevel compressionLevel);

    /// Stops at the first entry that is damaged or would lead outside the folder; earlier files stay.
    bool UnZip(const std::string& zipFilePath, const std::string& unZipDir);
    /// The file entries, with backslashes; none when the archive cannot be read.
    std::vector<std::string> GetZipFileList(const std::string& zipFilePath);

    /// The files at any depth, those of subfolders first.
    FileMap GetAllDirList(const std::string& strBaseDir, bool includeBaseDirectory, const std::string& namePrefix);
    /// Also true when there is no such folder.
    bool DeleteFolder(const std::string& baseDirectory);
};
