#include "runtime/io/files.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include "runtime/base/strings.h"

namespace runtime::files {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(std::string_view action, const std::string& path) {
    const int code = errno;
    throw std::system_error(code, std::generic_category(), fmt::format("cannot {} {}", action, path));
}

int Open(const std::string& path, int flags) {
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (descriptor < 0) Fail("open", path);
    return descriptor;
}

struct OpenFile {
    OpenFile(const std::string& path, int flags) : descriptor(Open(path, flags)) {}
    OpenFile(const OpenFile&) = delete;
    ~OpenFile() { ::close(descriptor); }

    const int descriptor;
};

/// 0 at the end of the file.
size_t ReadSome(const OpenFile& file, char* buffer, size_t size, const std::string& path) {
    while (true) {
        const ssize_t count = ::read(file.descriptor, buffer, size);
        if (count >= 0) return count;
        if (errno != EINTR) Fail("read", path);
    }
}

void WriteAll(int descriptor, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno != EINTR) Fail("write", path);
        if (count > 0) bytes.remove_prefix(count);
    }
}

/// The components of a name, or none when it must be refused.
std::vector<std::string> SafeComponents(std::string_view name) {
    if (name.find('\0') != std::string_view::npos) return {};
    std::vector<std::string> components = Split(ReplaceAll(name, "\\", "/"), "/");
    std::erase_if(components, [](const std::string& component) { return component.empty() || component == "."; });
    const bool climbs = std::find(components.begin(), components.end(), "..") != components.end();
    const bool namesDrive = name.size() >= 2 && name[1] == ':';
    return climbs || namesDrive ? std::vector<std::string>() : components;
}

/// Begins the name of a replacement's temporary file; the writer's process id follows.
constexpr std::string_view temporaryPrefix = ".partial-";

bool IsLeftByKilledWriter(std::string_view name) {
    if (!name.starts_with(temporaryPrefix)) return false;
    name.remove_prefix(temporaryPrefix.size());
    const int writer = ParseInt32(name.substr(0, name.find('-'))).value_or(0);
    return writer > 0 && ::kill(writer, 0) != 0 && errno == ESRCH;
}

/// Once for each folder, since listing it costs more than a write.
void SweepTemporaries(const std::string& folder) {
    static std::mutex mutex;
    static std::set<std::string> swept;
    if (const std::lock_guard lock(mutex); !swept.insert(folder).second) return;
    std::error_code ignored;
    for (fs::directory_iterator entry(folder, ignored), end; entry != end; entry.increment(ignored)) {
        if (IsLeftByKilledWriter(entry->path().filename().native())) ::unlink(entry->path().c_str());
    }
}

}  // namespace

uint64_t FreeSpace(const std::string& path) {
    std::error_code unknown;
    return fs::space(path, unknown).available;
}

bool IsWantOfSpace(const std::exception& error) {
    const auto* failure = dynamic_cast<const std::system_error*>(&error);
    if (!failure || failure->code().category() != std::generic_category()) return false;
    const int code = failure->code().value();
    return code == ENOSPC || code == EDQUOT || code == EFBIG;
}

bool IsFile(const std::string& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool IsFolder(const std::string& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

uint64_t SizeOf(const std::string& path) { return fs::file_size(path); }

std::string FolderOf(const std::string& path) { return fs::path(path).parent_path(); }

std::string NameOf(const std::string& path) { return fs::path(path).filename(); }

std::string Absolute(const std::string& path) {
    const fs::path normal = fs::absolute(path).lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

std::vector<std::string> List(const std::string& folder) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(folder)) paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    return paths;
}

bool HoldsFileEndingIn(const std::string& folder, std::string_view suffix) {
    // The system lists a folder in large pieces, so it is much cheaper to see that the last find is still there.
    thread_local std::map<std::string, std::string> lastFinds;
    std::string& lastFind = lastFinds[folder];
    if (lastFind.ends_with(suffix) && IsFile(lastFind)) return true;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (!entry.path().native().ends_with(suffix) || !entry.is_regular_file()) continue;
        lastFind = entry.path();
        return true;
    }
    return false;
}

std::vector<std::string> ListTree(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) names.push_back(entry.path().lexically_relative(folder));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string Read(const std::string& path) {
    const OpenFile file(path, O_RDONLY);
    // One byte more than the size, so that the read which finds the end has room.
    std::string content((IsFile(path) ? SizeOf(path) : 0) + 1, '\0');
    size_t filled = 0;
    while (const size_t count = ReadSome(file, content.data() + filled, content.size() - filled, path)) {
        filled += count;
        if (filled == content.size()) content.resize(2 * filled);
    }
    content.resize(filled);
    return content;
}

void ReadInPieces(const std::string& path, const Sink& sink) {
    const OpenFile file(path, O_RDONLY);
    char buffer[64 * 1024];
    while (const size_t count = ReadSome(file, buffer, sizeof buffer, path)) sink({buffer, count});
}

std::string JoinUnder(const std::string& folder, std::string_view name) {
    const std::vector<std::string> components = SafeComponents(name);
    if (components.empty()) throw std::invalid_argument(fmt::format("'{}' is not a name inside {}", name, folder));
    return folder + (folder.ends_with('/') ? "" : "/") + Join(components, "/");
}

bool StaysInside(std::string_view name) { return !SafeComponents(name).empty(); }

bool IsPlainName(std::string_view name) {
    return StaysInside(name) && name.find_first_of("/\\") == std::string_view::npos;
}

std::string InTheWayOf(const std::string& folder, std::string_view name) {
    const std::vector<std::string> components = SafeComponents(name);
    if (components.empty()) return "";
    std::string place = folder;
    // The folder itself, each folder on the way, and then the file's own place.
    for (size_t depth = 0; depth <= components.size(); ++depth) {
        if (depth > 0) place += (place.ends_with('/') ? "" : "/") + components[depth - 1];
        std::error_code ignored;
        const fs::file_status status = fs::status(place, ignored);
        if (!fs::exists(status)) return "";
        if (fs::is_directory(status) == (depth == components.size())) return place;
    }
    return "";
}

Replacement::Replacement(std::string path) : path_(std::move(path)) {
    static std::atomic<unsigned> serial = 0;
    const std::string folder = FolderOf(Absolute(path_));
    CreateFolders(folder);
    SweepTemporaries(folder);
    temporary_ = fmt::format("{}/{}{}-{}", folder, temporaryPrefix, ::getpid(), serial++);
    descriptor_ = Open(temporary_, O_WRONLY | O_CREAT | O_TRUNC);
}

Replacement::~Replacement() {
    ::close(descriptor_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void Replacement::Write(std::string_view bytes) { WriteAll(descriptor_, bytes, path_); }

void Replacement::Flush() {
    if (::fsync(descriptor_) != 0) Fail("flush", path_);
}

void Replacement::Commit() {
    Flush();
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) Fail("replace", path_);
    FlushFolder(FolderOf(std::exchange(temporary_, "")));
}

void Replace(const std::string& path, std::string_view content) {
    Replacement replacement(path);
    replacement.Write(content);
    replacement.Commit();
}

void Append(const std::string& path, std::string_view content) {
    const OpenFile file(path, O_WRONLY | O_CREAT | O_APPEND);
    const off_t size = ::lseek(file.descriptor, 0, SEEK_END);
    try {
        WriteAll(file.descriptor, content, path);
    } catch (const std::system_error&) {
        [[maybe_unused]] const int result = ::ftruncate(file.descriptor, size);
        throw;
    }
}

void Copy(const std::string& from, const std::string& to) {
    Replacement replacement(to);
    ReadInPieces(from, [&](std::string_view piece) { replacement.Write(piece); });
    replacement.Commit();
}

void CopyTree(const std::string& from, const std::string& to) {
    const std::vector<std::string> entries = List(from);
    CreateFolders(to);
    for (const std::string& entry : entries) {
        const std::string target = fs::path(to) / NameOf(entry);
        IsFolder(entry) ? CopyTree(entry, target) : Copy(entry, target);
    }
}

void Move(const std::string& from, const std::string& to) {
    CreateFolders(FolderOf(Absolute(to)));
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("move " + from + " to", to);
}

void FlushFolder(const std::string& folder) {
    // Not every file system can flush a folder, and the names are in place either way.
    if (IsFolder(folder)) ::fsync(OpenFile(folder, O_RDONLY).descriptor);
}

void CreateFolders(const std::string& path) { fs::create_directories(path); }

void Remove(const std::string& path) { fs::remove_all(path); }

}  // namespace runtime::files
