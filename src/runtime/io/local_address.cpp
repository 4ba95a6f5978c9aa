/*
 * Turns an address into a place on disk and reads, measures or lists what is there. The calls that
 * take an address to a file split it into a path and an entry first: an empty entry means a plain
 * file, any other is looked up in the zip at that path. Opened zips are shared by all threads and
 * stay open until the program ends.
 */
#include "runtime/io/local_address.h"

#include <map>
#include <stdexcept>

#include "runtime/base/strings.h"
#include "runtime/io/zip_reader.h"

namespace runtime::local {
namespace {

constexpr std::string_view packageScheme = "jar:file://";
constexpr std::string_view fileScheme = "file://";

/// A file on disk, or an entry of the zip on disk.
struct Location {
    std::string path;
    std::string entry;
};

/// Packages do not change while the program runs, so each is opened once.
const ZipReader& OpenPackage(const std::string& path) {
    // The lock covers only the lookup and the opening. The reference outlives it because a map
    // never moves its elements and nothing is erased here.
    static std::mutex mutex;
    static std::map<std::string, ZipReader> packages;
    const std::lock_guard lock(mutex);
    return packages.try_emplace(path, path).first->second;
}

Location Locate(const std::string& address) {
    if (address.starts_with(fileScheme)) return {address.substr(fileScheme.size())};
    if (!address.starts_with(packageScheme)) return {address};

    const size_t split = address.rfind("!/");
    if (split == std::string::npos) throw std::invalid_argument(address + " names no entry");
    const std::string package = address.substr(packageScheme.size(), split - packageScheme.size());
    const std::string inside = files::JoinUnder(package + "/", address.substr(split + 2));
    if (files::IsFolder(package)) return {inside};
    return {package, inside.substr(package.size() + 1)};
}

}  // namespace

bool IsLocal(const std::string& address) {
    return address.starts_with(packageScheme) || address.starts_with(fileScheme) || !Contains(address, "://");
}

std::string Below(const std::string& base, const std::string& path) {
    return base + (IsLocal(base) ? path : EscapePathForUrl(path));
}

bool Exists(const std::string& address) {
    try {
        const auto [path, entry] = Locate(address);
        // The file is checked first, so a missing package is never opened.
        return files::IsFile(path) && (entry.empty() || OpenPackage(path).Contains(entry));
    } catch (const std::invalid_argument&) {
        return false;
    }
}

std::string Read(const std::string& address) {
    const auto [path, entry] = Locate(address);
    return entry.empty() ? files::Read(path) : OpenPackage(path).Read(entry);
}

uint64_t SizeOf(const std::string& address) {
    const auto [path, entry] = Locate(address);
    if (entry.empty()) return files::SizeOf(path);
    uint64_t size = 0;
    OpenPackage(path).ReadInPieces(entry, [&](std::string_view piece) { size += piece.size(); });
    return size;
}

std::string PackageAddress(const std::string& package, const std::string& entry) {
    return std::string(packageScheme) + package + "!/" + entry;
}

std::vector<std::string> ListPackage(const std::string& package, const std::string& folder) {
    if (!files::IsFile(package)) {
        const std::string path = files::JoinUnder(package, folder);
        return files::IsFolder(path) ? files::ListTree(path) : std::vector<std::string>();
    }
    std::vector<std::string> names;
    for (const std::string& name : OpenPackage(package).names()) {
        // The added slash keeps "a" from matching "ab/c"; names that end in one are folders.
        if (name.starts_with(folder + "/") && !name.ends_with('/')) names.push_back(name.substr(folder.size() + 1));
    }
    return names;
}

}  // namespace runtime::local
