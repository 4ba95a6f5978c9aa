#include "storage/archives/zip_helper.h"

#include <algorithm>
#include <map>

#include "runtime/base/strings.h"
#include "runtime/io/zip_reader.h"
#include "script/override.h"

namespace files = runtime::files;
using runtime::CompressionLevel;
using runtime::ZipWriter;

namespace {

template <class Operation>
bool Succeeds(const Operation& operation) {
    try {
        operation();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string WithBackslashes(const std::string& entry) {
    const std::string name = runtime::ReplaceAll(entry, "/", "\\");
    return name.substr(std::min(name.find_first_not_of('\\'), name.size()));
}

std::string LastNameOf(const std::string& entry) { return entry.substr(entry.find_last_of("/\\") + 1); }

bool IsFolderEntry(const std::string& entry) { return LastNameOf(entry).empty(); }

void AddTree(ZipWriter& archive, const std::string& folder, const std::string& prefix, CompressionLevel level) {
    const std::vector<std::string> paths = files::List(folder);
    if (paths.empty() && !prefix.empty()) archive.AddFolder(prefix);
    for (const std::string& path : paths) {
        const std::string name = prefix + files::NameOf(path);
        files::IsFolder(path) ? AddTree(archive, path, name + "/", level) : archive.AddFile(name, path, level);
    }
}

/// Puts the files in place of the entries of their names. `describe` gets each replaced entry's record, with the
/// archive's entries for its `Count`, and the file that replaces it.
void Update(ZipHelper& helper, const std::string& path, const ZipHelper::FileMap& sources, CompressionLevel level,
            const std::function<void(ZipProgress&, const std::string&)>& describe = nullptr) {
    ZipWriter archive(path);
    std::multimap<std::string, size_t> indices;
    for (size_t index = 0; index < archive.nextIndex(); ++index)
        indices.emplace(WithBackslashes(archive.EntryAt(index).name), index);

    int counter = 1;
    for (const auto& [file, name] : sources) {
        if (files::Absolute(file) == files::Absolute(path)) continue;
        const auto [first, last] = indices.equal_range(WithBackslashes(name));
        for (auto old = first; old != last; ++old) {
            const ZipWriter::Entry entry = archive.EntryAt(old->second);
            ZipProgress progress(static_cast<int64_t>(entry.size), ++counter, static_cast<int>(indices.size()),
                                 entry.name, LastNameOf(entry.name));
            if (describe) describe(progress, file);
            helper.compressProgress(helper, progress);
            archive.Remove(old->second);
        }
        indices.erase(first, last);
        indices.emplace(WithBackslashes(name), archive.nextIndex());
        archive.AddFile(name, file, level);
    }
    archive.Commit();
}

}  // namespace

ZipProgress::ZipProgress(int64_t size, int index, int count, std::string path, std::optional<std::string> name)
    : Size(size), Index(index), Count(count), Path(std::move(path)), Name(std::move(name)) {
    OVERRIDABLE_NEW(ZipProgress, size, index, count, Path, Name);
}

ZipHelper::ZipHelper() { OVERRIDABLE_NEW(ZipHelper); }

bool ZipHelper::CreatZip(const std::string& sourceDirectoryName, const std::string& destinationArchiveFileName,
                         CompressionLevel compressionLevel, bool includeBaseDirectory) {
    OVERRIDABLE(CreatZip, sourceDirectoryName, destinationArchiveFileName, compressionLevel, includeBaseDirectory);
    const std::string& source = sourceDirectoryName;
    const std::string& path = destinationArchiveFileName;
    if (files::IsFile(source))
        return Succeeds([&] { Update(*this, path, FileMap{{source, files::NameOf(source)}}, compressionLevel); });
    if (!files::IsFolder(source)) return false;

    if (files::IsFile(path)) {
        return Succeeds([&] {
            const FileMap sources = GetAllDirList(source, includeBaseDirectory, "");
            Update(*this, path, sources, compressionLevel, [&](ZipProgress& progress, const std::string&) {
                progress.Count = static_cast<int>(sources.size());
            });
        });
    }
    return Succeeds([&] {
        ZipWriter archive(path);
        const std::string prefix = includeBaseDirectory ? files::NameOf(files::Absolute(source)) + "/" : "";
        AddTree(archive, source, prefix, compressionLevel);
        archive.Commit();
    });
}

bool ZipHelper::CreatZip(const FileMap& sourceDirectoryName, const std::string& destinationArchiveFileName,
                         CompressionLevel compressionLevel) {
    OVERRIDABLE(CreatZip, sourceDirectoryName, destinationArchiveFileName, compressionLevel);
    const auto describe = [](ZipProgress& progress, const std::string& file) {
        progress.Path = files::NameOf(file);
        progress.Name.reset();
    };
    return Succeeds(
        [&] { Update(*this, destinationArchiveFileName, sourceDirectoryName, compressionLevel, describe); });
}

bool ZipHelper::UnZip(const std::string& zipFilePath, const std::string& unZipDir) {
    OVERRIDABLE(UnZip, zipFilePath, unZipDir);
    return Succeeds([&] {
        files::CreateFolders(unZipDir);
        const runtime::ZipReader archive(zipFilePath);
        const int count = static_cast<int>(archive.names().size());
        for (int index = 0; index < count; ++index) {
            const std::string& entry = archive.names()[index];
            if (IsFolderEntry(entry)) continue;
            const std::string target = files::JoinUnder(unZipDir, entry);
            const auto size = static_cast<int64_t>(archive.DeclaredSizeAt(index));
            unZipProgress(*this, ZipProgress(size, index + 1, count, entry, LastNameOf(entry)));

            files::Replacement file(target);
            archive.ReadAt(index, [&](std::string_view piece) { file.Write(piece); });
            file.Commit();
        }
    });
}

std::vector<std::string> ZipHelper::GetZipFileList(const std::string& zipFilePath) {
    OVERRIDABLE(GetZipFileList, zipFilePath);
    std::vector<std::string> names;
    Succeeds([&] {
        const runtime::ZipReader archive(zipFilePath);
        for (const std::string& entry : archive.names()) {
            if (!IsFolderEntry(entry)) names.push_back(WithBackslashes(entry));
        }
    });
    return names;
}

ZipHelper::FileMap ZipHelper::GetAllDirList(const std::string& strBaseDir, bool includeBaseDirectory,
                                            const std::string& namePrefix) {
    OVERRIDABLE(GetAllDirList, strBaseDir, includeBaseDirectory, namePrefix);
    const std::string folder = files::Absolute(strBaseDir);
    const std::string prefix = includeBaseDirectory ? namePrefix + files::NameOf(folder) + "\\" : namePrefix;
    const std::vector<std::string> paths = files::List(folder);
    FileMap map;
    for (const std::string& path : paths) {
        if (files::IsFolder(path)) std::ranges::copy(GetAllDirList(path, true, prefix), std::back_inserter(map));
    }
    for (const std::string& path : paths) {
        if (files::IsFile(path)) map.emplace_back(path, prefix + files::NameOf(path));
    }
    return map;
}

bool ZipHelper::DeleteFolder(const std::string& baseDirectory) {
    OVERRIDABLE(DeleteFolder, baseDirectory);
    return !files::IsFolder(baseDirectory) || Succeeds([&] { files::Remove(baseDirectory); });
}
