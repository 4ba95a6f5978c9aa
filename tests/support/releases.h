#pragma once

#include "qxpack/packing.h"

/// Small releases of the two start-up modules, for tests of the update.
struct TestRelease {
    /// Each module has the files "/file1.txt" and so on, which hold "release <rescode>", and "/same.txt".
    int rescode = 1;
    int files = 3;
    /// Of the hall. By default every older install must update.
    int forcedUpTo = rescode;
    int autoSize = 0;
    int64_t timestamp = 1000;
    /// Further sources, by path such as "Hall/CodePatch.lua".
    qxpack::Files more;

    /// By path such as "Hall/android.xml".
    qxpack::Files Packed() const;
    void WriteTo(const std::string& folder) const;
    void WritePackage(const std::string& folder) const;
    /// Whether the data folder's modules have exactly this release's manifests, and all its files.
    bool IsInstalledIn(const std::string& dataFolder) const;
};

/// A manifest, from the attributes of its header and the text of its items.
std::string ManifestText(const std::string& header, const std::string& items = "");
/// The item for a file of that content. The path begins with "/".
std::string ItemText(const std::string& path, const std::string& content);
