#pragma once

#include <string>
#include <string_view>

/// The header in front of resource files, and the digest that manifests carry. Safe from any thread.
namespace resource_file {

/// No reader looks at what the header holds.
constexpr size_t headerSize = 8;

/// Throws when the content is shorter than a header.
std::string_view PayloadOf(std::string_view content);

/// MD5 in upper-case hexadecimal: of the whole content when the name ends in ".txt", else of the payload.
std::string Digest(std::string_view name, std::string_view content);
/// The same, without holding the file in memory. Throws when it cannot be read.
std::string DigestOfFile(const std::string& path);
/// The same for a file that is to go by another name.
std::string DigestOfFile(const std::string& path, std::string_view name);

}  // namespace resource_file
