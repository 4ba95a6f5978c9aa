#pragma once

#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "runtime/base/collections.h"

/// The kind of a bundle. Nothing in the shell depends on it.
enum class AssetBundleExportType { Asset = 1, Root = 2, RootAsset = 3, Standalone = 4 };

/// One record of a module's "dep.all".
class AssetBundleData final : public runtime::Object {
public:
    AssetBundleData();

    std::string shortName;
    /// The bundle file's path inside the module's folder.
    std::string fullName;
    std::string hash;
    std::string debugName;
    AssetBundleExportType compositeType{};
    /// The full names of the bundles that this one needs.
    std::vector<std::string> dependencies;
    bool isAnalyzed = false;
    /// Once analysed, the records of `dependencies`; null for a name that has none.
    std::optional<std::vector<runtime::Ref<AssetBundleData>>> dependList;
};

/// The index of one module's "dep.all"; docs/formats.md has the form.
///
/// Both readers throw at a malformed record and keep those before it. A record whose full name would lead out of
/// the module's folder is logged and left out.
class AssetBundleDataReader : public runtime::Object {
public:
    using Records = runtime::Dictionary<std::string, std::shared_ptr<AssetBundleData>>;

    AssetBundleDataReader();

    /// Reads nothing unless the bytes begin with the header.
    virtual void Read(const std::string& stream);
    /// From the first `count` lines of the file. The header is not checked.
    void Read_Web(const std::vector<std::string>& lines, int count);

    /// Takes the full name in lower case. Null when there is no such record.
    std::shared_ptr<AssetBundleData> GetAssetBundleInfo(const std::string& fullName) const;
    std::optional<std::string> GetFullName(const std::string& shortName) const;
    /// The suffix may be left out.
    std::shared_ptr<AssetBundleData> GetAssetBundleInfoByShortName(const std::string& shortName) const;

    /// Fills in `dependList`, of all records or of one and those that it leads to.
    void Analyze();
    void Analyze(AssetBundleData& record);

    /// By lower-case full name; of two records the later one counts.
    std::shared_ptr<Records> infoMap = std::make_shared<Records>();
    /// Of two records the earlier one counts.
    std::unordered_map<std::string, std::string> shortName2FullName;

private:
    /// Enters the record that the lines begin with, and gives the number of its lines. Since a patch may give any
    /// number, the callers take at least one line and at most all.
    size_t ReadRecord(std::span<const std::string> lines);
};

/// The name with the suffix of bundle files, unless it holds that already.
std::string WithBundleSuffix(const std::string& name);
