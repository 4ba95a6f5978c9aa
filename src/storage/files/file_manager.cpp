#include "storage/files/file_manager.h"

#include <algorithm>
#include <filesystem>

#include <fmt/core.h>
#include <fnmatch.h>

#include "runtime/base/console.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "runtime/loop/application.h"

namespace files = runtime::files;
namespace fs = std::filesystem;

namespace {

const FileCatchData refused{false};

template <class Operation>
FileCatchData Attempt(const Operation& operation) {
    try {
        operation();
        return {};
    } catch (const std::exception& error) {
        return {false, error.what()};
    }
}

/// Nothing can be removed from a folder that is read-only.
void MakeFoldersWritable(const std::string& path) {
    if (!fs::is_directory(fs::symlink_status(path))) return;
    std::error_code leftToTheRemoval;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, leftToTheRemoval);
    for (const std::string& entry : files::List(path)) MakeFoldersWritable(entry);
}

}  // namespace

FileManager::Result FileManager::ReadAllText(const std::string& path) {
    Result result = ReadAllBytes(Replace(path).value_or(""));
    if (result) result->data = encodings::FromFileContent(result->data.value_or(""));
    return result;
}

FileManager::Result FileManager::ReadAllBytes(const std::string& path) {
    if (path.empty()) return std::nullopt;
    if (!files::IsFile(path)) return refused;
    Text content;
    FileCatchData result = Attempt([&] { content = files::Read(path); });
    result.data = std::move(content);
    return result;
}

FileManager::Result FileManager::WriteAllText(const std::string& path, const std::string& info,
                                              encodings::Encoding encoding) {
    if (path.empty() || info.empty()) return std::nullopt;
    return Attempt([&] { files::Replace(path, encodings::ToFileContent(info, encoding)); });
}

FileManager::Result FileManager::WriteAllBytes(const std::string& filePath, const std::string& data) {
    return WriteAllText(filePath, data);
}

FileCatchData FileManager::WriteAllBytes(const std::string& filePath, Bytes bytes) {
    return WriteAllBytes(filePath, bytes, 0, bytes.size());
}

FileCatchData FileManager::WriteAllBytes(const std::string& filePath, Bytes bytes, size_t from, size_t length) {
    if (filePath.empty() || bytes.empty()) return refused;
    if (from > bytes.size() || length > bytes.size() - from) return {false, "the range lies outside the bytes"};
    return Attempt([&] { files::Replace(filePath, {reinterpret_cast<const char*>(bytes.data()) + from, length}); });
}

FileCatchData FileManager::CreateDirectory(const std::string& path) {
    return path.empty() ? refused : Attempt([&] { files::CreateFolders(path); });
}

FileManager::Result FileManager::CopyFile(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) return std::nullopt;
    return files::IsFile(from) ? Attempt([&] { files::Copy(from, to); }) : refused;
}

FileManager::Result FileManager::CopyDirectory(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) return std::nullopt;
    if (!files::IsFolder(from)) return CreateDirectory(to);
    return Attempt([&] {
        if (files::Absolute(to).starts_with(files::Absolute(from) + "/"))
            throw std::invalid_argument("a folder cannot be copied into itself");
        files::CopyTree(from, to);
    });
}

FileCatchData FileManager::DeleteFile(const std::string& path) {
    if (path.empty()) return refused;
    return files::IsFile(path) ? Attempt([&] { files::Remove(path); }) : FileCatchData();
}

FileManager::Result FileManager::DeleteDirectory(const std::string& path) {
    if (path.empty()) return std::nullopt;
    if (!files::IsFolder(path)) return FileCatchData();
    return Attempt([&] {
        MakeFoldersWritable(path);
        files::Remove(path);
    });
}

bool FileManager::ClearDirectory(const std::string& folderPath) {
    if (folderPath.empty()) return true;
    FileCatchData result = *DeleteDirectory(folderPath);
    if (result.state) result = CreateDirectory(folderPath);
    if (!result.state)
        runtime::Console::LogError(
            fmt::format("SafeClearDir failed! path = {0} with err = {1}", folderPath, result.message));
    return result.state;
}

int64_t FileManager::GetLength(const std::string& path) {
    return path.empty() ? 0 : static_cast<int64_t>(files::SizeOf(path));
}

FileManager::Paths FileManager::GetSpecifyFilesInFolder(const std::string& path, const std::string& pattern) {
    if (path.empty()) return std::nullopt;
    std::vector<std::string> matching;
    for (const std::string& name : files::ListTree(path)) {
        if (::fnmatch(pattern.c_str(), files::NameOf(name).c_str(), 0) == 0)
            matching.push_back(files::Absolute(path + "/" + name));
    }
    return matching;
}

FileManager::Paths FileManager::GetAllDirsInFolder(const Text& path) {
    if (!path) return std::nullopt;
    std::vector<std::string> folders;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(*path)) {
        if (entry.is_directory()) folders.push_back(entry.path());
    }
    std::ranges::sort(folders);
    return folders;
}

void FileManager::CheckFileAndCreateDirWhenNeeded(const std::string& filePath) {
    if (!filePath.empty()) files::CreateFolders(files::FolderOf(files::Absolute(filePath)));
}

FileManager::Text FileManager::GetBytesByString(const std::string& info) { return info.empty() ? Text() : info; }

FileManager::Text FileManager::GetStringByBytes(const Text& bytes) {
    return bytes ? runtime::ToUtf8(runtime::ToCodePoints(*bytes)) : Text();
}

FileManager::Text FileManager::Replace(const std::string& s) { return s.empty() ? Text() : FormatToEnginePath(s); }

FileManager::Text FileManager::FormatToEnginePath(const Text& path) {
    return path ? runtime::ReplaceAll(*path, "\\", "/") : Text();
}

FileManager::Text FileManager::FullPathToAssetPath(const Text& full_path) {
    const Text path = FormatToEnginePath(full_path);
    const std::string& package = runtime::Application::package();
    if (!path || !path->starts_with(package)) return std::nullopt;
    return AssetsFolderName + runtime::ReplaceAll(*path, package, "");
}

FileManager::Text FileManager::GetFileExtension(const Text& path) {
    if (!path) return std::nullopt;
    const size_t point = path->find_last_of("./\\");
    const bool hasExtension = point != std::string::npos && (*path)[point] == '.' && point + 1 < path->size();
    return hasExtension ? runtime::ToLower(path->substr(point)) : "";
}

FileManager::Text FileManager::RemoveFileExtension(const Text& path) {
    return path ? path->substr(0, path->rfind('.')) : Text();
}
