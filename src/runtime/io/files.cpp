#include "runtime/io/files.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>
#include <climits>

#include "runtime/base/strings.h"
#include "runtime/loop/application.h"

namespace runtime::files {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(std::string_view action, const std::string& path) {
    const int code = errno;
    throw std::system_error(code, std::generic_category(), fmt::format("cannot {} {}", action, path));
}

/// A folder held open, so that what is done in it goes where the walk to it went.
class Folder {
public:
    explicit Folder(int descriptor) : descriptor_(descriptor) {}
    Folder(Folder&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    Folder& operator=(Folder&& other) noexcept {
        std::swap(descriptor_, other.descriptor_);
        return *this;
    }
    ~Folder() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }

    int get() const { return descriptor_; }
    int release() { return std::exchange(descriptor_, -1); }

private:
    int descriptor_;
};

/// Below the data folder no step follows a link: one planted there would lead a write or a delete out of it.
/// Elsewhere paths are taken as the system takes them.
struct Route {
    std::string start;
    /// The components after `start`; the last is the entry itself.
    std::vector<std::string> steps;
    bool guarded = false;
};

Route RouteTo(const std::string& path) {
    const std::string full = Absolute(path);
    const std::string& data = Application::dataFolder();
    if (!data.empty()) {
        const std::string root = Absolute(data);
        if (full.size() > root.size() + 1 && full.starts_with(root) && full[root.size()] == '/' && root != "/")
            return {root, Split(full.substr(root.size() + 1), "/"), true};
    }
    const fs::path whole(full);
    return {whole.parent_path(), {whole.filename()}, false};
}

/// An entry, and the folder that holds it.
struct Place {
    Folder folder;
    std::string name;
    bool guarded;

    int NoFollow() const { return guarded ? O_NOFOLLOW : 0; }
};

[[noreturn]] void FailInTheWay(const std::string& path, const std::string& place) {
    throw std::system_error(ELOOP, std::generic_category(),
                            fmt::format("cannot reach {}: {} is a link, where a folder must be", path, place));
}

/// Opens the next folder on the way; -1, with `errno` set, when it cannot.
int StepInto(const Folder& folder, const std::string& name, bool create) {
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int descriptor = ::openat(folder.get(), name.c_str(), flags);
    if (descriptor < 0 && errno == ENOENT && create) {
        if (::mkdirat(folder.get(), name.c_str(), 0777) != 0 && errno != EEXIST) return -1;
        descriptor = ::openat(folder.get(), name.c_str(), flags);
    }
    return descriptor;
}

bool IsLinkIn(const Folder& folder, const std::string& name) {
    struct stat status {};
    return ::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode);
}

/// Walks to the folder of the entry, through the first `steps - keep` components. With `create`, missing folders are
/// made and a failure throws; without, nothing is returned when the way is missing or blocked, and `link` is the
/// place of a link that blocks it.
std::optional<Place> Walk(const std::string& path, bool create, size_t keep = 1, std::string* link = nullptr) {
    const Route route = RouteTo(path);
    if (create && !route.guarded) fs::create_directories(route.start);
    const int start = ::open(route.start.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (start < 0) {
        if (create) Fail("open", route.start);
        return std::nullopt;
    }
    Folder folder(start);
    std::string place = route.start;
    for (size_t index = 0; index + keep < route.steps.size(); ++index) {
        const std::string& name = route.steps[index];
        place += (place.ends_with('/') ? "" : "/") + name;
        const int next = StepInto(folder, name, create);
        if (next < 0) {
            const int code = errno;
            if (IsLinkIn(folder, name)) {
                if (create) FailInTheWay(path, place);
                if (link) *link = place;
            }
            errno = code;
            if (create) Fail("create", place);
            return std::nullopt;
        }
        folder = Folder(next);
    }
    return Place{std::move(folder), keep ? route.steps.back() : ".", route.guarded};
}

Place Reach(const std::string& path, bool create) {
    std::string link;
    std::optional<Place> place = Walk(path, create, 1, &link);
    if (!place && !link.empty()) FailInTheWay(path, link);
    if (!place) Fail("open", path);
    return std::move(*place);
}

int OpenIn(const Place& place, int flags, const std::string& path) {
    const int descriptor = ::openat(place.folder.get(), place.name.c_str(), flags | place.NoFollow() | O_CLOEXEC, 0666);
    if (descriptor < 0 && errno == ELOOP && place.guarded) {
        throw std::system_error(ELOOP, std::generic_category(), fmt::format("cannot open {}: it is a link", path));
    }
    if (descriptor < 0) Fail("open", path);
    return descriptor;
}

/// The entry's own status, a link not followed below the data folder; nothing when it is missing.
std::optional<struct stat> StatusOf(const std::string& path) {
    const std::optional<Place> place = Walk(path, false);
    if (!place) return std::nullopt;
    struct stat status {};
    const int flags = place->guarded ? AT_SYMLINK_NOFOLLOW : 0;
    if (::fstatat(place->folder.get(), place->name.c_str(), &status, flags) != 0) return std::nullopt;
    return status;
}

struct OpenFile {
    OpenFile(const std::string& path, int flags) : descriptor(OpenIn(Reach(path, false), flags, path)) {}
    OpenFile(const OpenFile&) = delete;
    ~OpenFile() { ::close(descriptor); }

    const int descriptor;
};

/// The names in a folder, without "." and "..".
std::vector<std::string> NamesIn(const Folder& folder, const std::string& path) {
    DIR* listing = ::fdopendir(::fcntl(folder.get(), F_DUPFD_CLOEXEC, 0));
    if (!listing) Fail("list", path);
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(listing);
    return names;
}

/// Removes what is there itself: a link goes, and what it leads to stays.
void RemoveIn(const Folder& folder, const std::string& name, const std::string& path) {
    struct stat status {};
    if (::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return;
        Fail("remove", path);
    }
    if (S_ISDIR(status.st_mode)) {
        const int inner = ::openat(folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner < 0) Fail("remove", path);
        const Folder held(inner);
        for (const std::string& entry : NamesIn(held, path)) RemoveIn(held, entry, path + "/" + entry);
    }
    if (::unlinkat(folder.get(), name.c_str(), S_ISDIR(status.st_mode) ? AT_REMOVEDIR : 0) != 0 && errno != ENOENT)
        Fail("remove", path);
}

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

/// Calls the action with each component of a name, and says whether the name may be taken: one that holds a NUL,
/// climbs with "..", or names a drive may not. Looked at in place, since a manifest may hold many thousands of names,
/// each of many parts.
bool ForEachComponent(std::string_view name, const std::function<void(std::string_view)>& action) {
    if (name.find('\0') != std::string_view::npos || (name.size() >= 2 && name[1] == ':')) return false;
    for (std::string_view rest = name;;) {
        const size_t end = rest.find_first_of("/\\");
        const std::string_view component = rest.substr(0, end);
        if (component == "..") return false;
        if (!component.empty() && component != ".") action(component);
        if (end == std::string_view::npos) return true;
        rest.remove_prefix(end + 1);
    }
}

/// The components of a name, or none when it must be refused.
std::vector<std::string> SafeComponents(std::string_view name) {
    std::vector<std::string> components;
    if (!ForEachComponent(name, [&](std::string_view component) { components.emplace_back(component); })) return {};
    return components;
}

/// Begins the name of a replacement's temporary file; the writer's process id follows.
constexpr std::string_view temporaryPrefix = ".partial-";

bool IsLeftByKilledWriter(std::string_view name) {
    if (!IsTemporaryName(name)) return false;
    name.remove_prefix(temporaryPrefix.size());
    const int writer = ParseInt32(name.substr(0, name.find('-'))).value_or(0);
    return writer > 0 && ::kill(writer, 0) != 0 && errno == ESRCH;
}

/// Once for each folder, since listing it costs more than a write.
void SweepTemporaries(const Folder& folder, const std::string& path) {
    static std::mutex mutex;
    static std::set<std::string> swept;
    if (const std::lock_guard lock(mutex); !swept.insert(path).second) return;
    try {
        for (const std::string& name : NamesIn(folder, path)) {
            if (IsLeftByKilledWriter(name)) ::unlinkat(folder.get(), name.c_str(), 0);
        }
    } catch (const std::system_error&) {
        // What is left only takes room.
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
    const std::optional<struct stat> status = StatusOf(path);
    return status && S_ISREG(status->st_mode);
}

bool IsFolder(const std::string& path) {
    const std::optional<struct stat> status = StatusOf(path);
    return status && S_ISDIR(status->st_mode);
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
        if (!entry.path().native().ends_with(suffix) || !fs::is_regular_file(entry.symlink_status())) continue;
        lastFind = entry.path();
        return true;
    }
    return false;
}

std::vector<std::string> ListTree(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (fs::is_regular_file(entry.symlink_status())) names.push_back(entry.path().lexically_relative(folder));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string Read(const std::string& path) {
    const OpenFile file(path, O_RDONLY);
    struct stat status {};
    const bool sized = ::fstat(file.descriptor, &status) == 0 && S_ISREG(status.st_mode);
    // One byte more than the size, so that the read which finds the end has room.
    std::string content((sized ? status.st_size : 0) + 1, '\0');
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
    std::string path = folder + (folder.ends_with('/') ? "" : "/");
    const size_t start = path.size();
    const bool isInside = ForEachComponent(name, [&](std::string_view component) {
        if (path.size() > start) path += '/';
        path += component;
    });
    if (!isInside || path.size() == start)
        throw std::invalid_argument(fmt::format("'{}' is not a name inside {}", name, folder));
    return path;
}

namespace {

std::vector<std::function<std::string()>>& KeptNames() {
    static std::vector<std::function<std::string()>> names;
    return names;
}

/// What in the data folder the name would reach of the shell's own; "" when nothing.
std::string KeptPlaceOf(std::string_view name) {
    const std::vector<std::string> components = SafeComponents(name);
    if (components.empty()) return "";
    const std::string& top = components.front();
    if (top.starts_with(temporaryPrefix)) return top;
    for (const auto& kept : KeptNames()) {
        if (top == kept()) return top;
    }
    return "";
}

}  // namespace

bool KeepForTheShell(std::function<std::string()> name) {
    KeptNames().push_back(std::move(name));
    return true;
}

std::string JoinUnderDataFolder(std::string_view name) {
    if (const std::string kept = KeptPlaceOf(name); !kept.empty())
        throw std::invalid_argument(fmt::format("'{}' would reach the shell's own {} in the data folder", name, kept));
    return JoinUnder(Application::dataFolder(), name);
}

bool IsFreeInDataFolder(std::string_view name) { return StaysInside(name) && KeptPlaceOf(name).empty(); }

bool StaysInside(std::string_view name) {
    bool isNamed = false;
    return ForEachComponent(name, [&](std::string_view) { isNamed = true; }) && isNamed;
}

bool IsPlainName(std::string_view name) {
    return StaysInside(name) && name.find_first_of("/\\") == std::string_view::npos;
}

bool IsTemporaryName(std::string_view name) { return name.starts_with(temporaryPrefix); }

Limits LimitsOf(const std::string& folder) {
    // Without an answer, those of the system at large; a path's limit counts the byte that ends it.
    const auto limit = [&](int name, long fallback) {
        const long value = ::pathconf(folder.c_str(), name);
        return static_cast<size_t>(value > 0 ? value : fallback);
    };
    return {limit(_PC_NAME_MAX, NAME_MAX), limit(_PC_PATH_MAX, PATH_MAX) - 1};
}

std::string InTheWayOf(const std::string& folder, std::string_view name) {
    std::vector<std::string> components = SafeComponents(name);
    if (components.empty()) return "";
    std::string place = folder;
    // Below the data folder, the folders on the way to this one count too, and a link counts as what it is.
    const Route route = RouteTo(JoinUnder(folder, name));
    if (route.guarded) {
        place = route.start;
        components = route.steps;
    }
    // The folder itself, each folder on the way, and then the file's own place.
    for (size_t depth = 0; depth <= components.size(); ++depth) {
        if (depth > 0) place += (place.ends_with('/') ? "" : "/") + components[depth - 1];
        std::error_code ignored;
        const fs::file_status status =
            route.guarded && depth > 0 ? fs::symlink_status(place, ignored) : fs::status(place, ignored);
        if (!fs::exists(status) && !fs::is_symlink(status)) return "";
        if (fs::is_directory(status) == (depth == components.size())) return place;
    }
    return "";
}

Replacement::Replacement(std::string path) : path_(std::move(path)) {
    static std::atomic<unsigned> serial = 0;
    Place place = Reach(path_, true);
    const std::string folder = FolderOf(Absolute(path_));
    SweepTemporaries(place.folder, folder);
    // Created afresh, so that nothing planted under its name can take the content elsewhere.
    while (descriptor_ < 0) {
        const std::string name = fmt::format("{}{}-{}", temporaryPrefix, ::getpid(), serial++);
        descriptor_ =
            ::openat(place.folder.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor_ < 0 && errno != EEXIST) Fail("open", folder + "/" + name);
        if (descriptor_ >= 0) temporaryName_ = name;
    }
    temporary_ = folder + "/" + temporaryName_;
    name_ = place.name;
    folder_ = place.folder.release();
}

Replacement::~Replacement() {
    ::close(descriptor_);
    if (!temporary_.empty()) ::unlinkat(folder_, temporaryName_.c_str(), 0);
    ::close(folder_);
}

void Replacement::Write(std::string_view bytes) { WriteAll(descriptor_, bytes, path_); }

void Replacement::Flush() {
    if (::fsync(descriptor_) != 0) Fail("flush", path_);
}

void Replacement::Commit() {
    Flush();
    if (::renameat(folder_, temporaryName_.c_str(), folder_, name_.c_str()) != 0) Fail("replace", path_);
    temporary_.clear();
    // Not every file system can flush a folder, and the names are in place either way.
    ::fsync(folder_);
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
    const Place target = Reach(to, true);
    const std::optional<Place> source = Walk(from, false);
    errno = ENOENT;
    if (!source ||
        ::renameat(source->folder.get(), source->name.c_str(), target.folder.get(), target.name.c_str()) != 0)
        Fail("move " + from + " to", to);
}

void FlushFolder(const std::string& folder) {
    const std::optional<Place> place = Walk(folder, false);
    if (!place) return;
    const int descriptor =
        ::openat(place->folder.get(), place->name.c_str(), O_RDONLY | O_DIRECTORY | place->NoFollow() | O_CLOEXEC);
    if (descriptor < 0) return;
    // Not every file system can flush a folder, and the names are in place either way.
    ::fsync(descriptor);
    ::close(descriptor);
}

void CreateFolders(const std::string& path) {
    if (!RouteTo(path).guarded) return void(fs::create_directories(path));
    Walk(path, true, 0);
}

void Remove(const std::string& path) {
    // A way that is missing, or blocked by a file or a link, holds nothing of this path.
    const std::optional<Place> place = Walk(path, false);
    if (place) RemoveIn(place->folder, place->name, Absolute(path));
}

}  // namespace runtime::files
