#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

/// Turns module sources into the files that a package or a release holds; docs/formats.md has both layouts.
/// The same sources and time stamp give the same bytes.
namespace qxpack {

/// From a relative path to its content.
using Files = std::map<std::string, std::string>;

struct Recipe {
    /// Holds one folder for each module.
    std::string modules;
    /// The resource header.
    std::string header;
    std::string codePatchName;
    int64_t timestamp = 0;
    /// In place of every module's own.
    std::optional<int> rescode;
};

/// The folder of a package that holds the modules.
constexpr const char* packageFolder = "assets/635/android";

/// A bundle without its header.
std::string Zip(const Files& entries);

/// One folder for each module, with its bundles, "dep.all" and "android.xml".
Files PackRelease(const Recipe& recipe);
/// The same below `packageFolder`, with "unpack.xml".
Files PackPackage(const Recipe& recipe);

void WriteFiles(const Files& files, const std::string& folder);

/// What a team should hear of its sources before it ships them, one line each: the shell loads only the scripts of
/// the hall and of the main module, so those of any other module are packed in vain.
std::vector<std::string> Warnings(const Recipe& recipe);

}  // namespace qxpack
