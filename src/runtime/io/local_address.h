#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Reading by local address: a plain path, `file://<path>`, or `jar:file://<package>!/<entry>` where the package
/// is a folder or a zip. Safe from any thread.
namespace runtime::local {

bool IsLocal(const std::string& address);
/// The base address followed by a path. A web address gets the path escaped, so that a "#" or a "?" in a name
/// reaches the server as part of it; a local one takes the path as it stands.
std::string Below(const std::string& base, const std::string& path);
/// Whether a file (not a folder) is there.
bool Exists(const std::string& address);
/// Throws, naming the address, when the file is missing or cannot be read.
std::string Read(const std::string& address);
/// Throws like `Read`. An entry of a zip is measured by reading it.
uint64_t SizeOf(const std::string& address);

std::string PackageAddress(const std::string& package, const std::string& entry);
/// The files at any depth below a folder of a package, relative to that folder.
std::vector<std::string> ListPackage(const std::string& package, const std::string& folder);

}  // namespace runtime::local
