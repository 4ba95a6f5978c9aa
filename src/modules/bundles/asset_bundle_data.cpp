/*
 * Turns the lines of "dep.all" into an index of bundle records. Both readers hand the remaining
 * lines to ReadRecord, drop as many as it reports and go on until a record would begin with an
 * empty line. ReadRecord fills one map from full name to record and another from short name to
 * full name, so a search by short name takes two steps. Analyze is a separate pass over the
 * finished index, since a record may need one that comes later.
 */
#include "modules/bundles/asset_bundle_data.h"

#include <algorithm>

#include <fmt/core.h>

#include "core/logging/debugger.h"
#include "core/text/lines.h"
#include "runtime/assets/asset_bundle.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "script/override.h"

namespace {

using Lines = std::span<const std::string>;

/// The positions of a record's lines. Its dependencies and a separator follow.
enum Line : size_t { DebugName, FullName, ShortName, Hash, Kind, Count, FirstDependency };

// "ABDT" and two more bytes, which are skipped unchecked.
constexpr size_t headerSize = 6;
// A record without dependencies: six fixed lines and the separator.
constexpr size_t shortestRecord = FirstDependency + 1;

// Quotes the record's first line, so there must be at least one.
[[noreturn]] void ThrowMalformed(Lines record, const std::string& fault) {
    throw std::runtime_error(fmt::format("dep.all, record '{}': {}", record[DebugName], fault));
}

/// A line that the end of the file has cut off reads as 0.
int NumberAt(Lines record, Line line) {
    if (line >= record.size()) return 0;
    if (const std::optional<int32_t> number = runtime::ParseInt32(record[line])) return *number;
    ThrowMalformed(record, "'" + record[line] + "' is not a number");
}

}  // namespace

std::string WithBundleSuffix(const std::string& name) {
    return runtime::Contains(name, runtime::AssetBundle::suffix) ? name : name + runtime::AssetBundle::suffix;
}

AssetBundleData::AssetBundleData() { OVERRIDABLE_NEW(AssetBundleData); }

AssetBundleDataReader::AssetBundleDataReader() { OVERRIDABLE_NEW(AssetBundleDataReader); }

void AssetBundleDataReader::Read(const std::string& stream) {
    OVERRIDABLE(Read, stream);
    if (!stream.starts_with("ABDT") || stream.size() < headerSize) return;
    const std::vector<std::string> lines = SplitLines(std::string_view(stream).substr(headerSize));
    // The clamp keeps the loop going forward: a step of 0 would never end it, and one beyond the
    // rest would be undefined for subspan.
    for (Lines rest = lines; !rest.empty() && !rest.front().empty();)
        rest = rest.subspan(std::clamp<size_t>(ReadRecord(rest), 1, rest.size()));
}

void AssetBundleDataReader::Read_Web(const std::vector<std::string>& lines, int count) {
    OVERRIDABLE(Read_Web, lines, count);
    if (count < 1 || lines.empty()) return;
    // The first line is the header. With a count of 10 and 8 lines, 7 lines remain.
    Lines rest = Lines(lines).first(std::min<size_t>(count, lines.size())).subspan(1);
    // Fewer than seven lines at the end are ignored here, while Read passes them on to ReadRecord.
    while (rest.size() >= shortestRecord && !rest.front().empty())
        rest = rest.subspan(std::clamp<size_t>(ReadRecord(rest), 1, rest.size()));
}

size_t AssetBundleDataReader::ReadRecord(Lines lines) {
    OVERRIDABLE(ReadRecord, lines);
    // Only the three names are required. A missing hash reads as empty, and a missing kind or
    // count as 0.
    if (lines.size() <= ShortName) ThrowMalformed(lines, "it is cut short");
    const auto record = std::make_shared<AssetBundleData>();
    record->debugName = lines[DebugName];
    record->fullName = lines[FullName];
    record->shortName = lines[ShortName];
    record->hash = lines.size() > Hash ? lines[Hash] : "";
    record->compositeType = static_cast<AssetBundleExportType>(NumberAt(lines, Kind));

    const int count = NumberAt(lines, Count);
    const Lines rest = lines.subspan(std::min<size_t>(FirstDependency, lines.size()));
    // The count comes from the file, so it is checked before it moves an iterator past the end.
    if (count < 0 || std::cmp_greater(count, rest.size()))
        ThrowMalformed(lines, fmt::format("the file does not hold its {} dependencies", count));
    record->dependencies.assign(rest.begin(), rest.begin() + count);

    if (runtime::files::StaysInside(record->fullName)) {
        shortName2FullName.try_emplace(record->shortName, record->fullName);
        infoMap->entries[runtime::ToLower(record->fullName)] = record;
    } else {
        Debugger::LogError("dep.all: '" + record->fullName + "' is not a name inside the module's folder");
    }
    // With 20 lines and 2 dependencies, rest has 14, and 6 + 3 gives 9 lines. When the file ends
    // without the separator, 8 lines give 6 + 2 = 8.
    return lines.size() - rest.size() + std::min(record->dependencies.size() + 1, rest.size());
}

std::shared_ptr<AssetBundleData> AssetBundleDataReader::GetAssetBundleInfo(const std::string& fullName) const {
    OVERRIDABLE(GetAssetBundleInfo, fullName);
    const auto found = infoMap->entries.find(fullName);
    return found == infoMap->entries.end() ? nullptr : found->second;
}

std::optional<std::string> AssetBundleDataReader::GetFullName(const std::string& shortName) const {
    OVERRIDABLE(GetFullName, shortName);
    const auto found = shortName2FullName.find(shortName);
    return found == shortName2FullName.end() ? std::nullopt : std::optional(found->second);
}

std::shared_ptr<AssetBundleData> AssetBundleDataReader::GetAssetBundleInfoByShortName(
    const std::string& shortName) const {
    OVERRIDABLE(GetAssetBundleInfoByShortName, shortName);
    const std::string name = WithBundleSuffix(shortName);
    Debugger::Log("GetAssetBundleInfoByShortName" + name);
    const std::string fullName = GetFullName(name).value_or("");
    Debugger::Log("GetFullName" + fullName);
    const auto found = infoMap->entries.find(fullName);
    const auto record = found == infoMap->entries.end() ? nullptr : found->second;
    Debugger::Log((record ? "infoMap.ContainsKey" : "infoMap.ContainsKey 为空") + fullName);
    return record;
}

void AssetBundleDataReader::Analyze() {
    OVERRIDABLE(Analyze);
    // Goes through a copy, which holds the records and is not disturbed if an override changes the
    // index.
    for (const auto& [name, record] : std::map(infoMap->entries)) Analyze(*record);
}

void AssetBundleDataReader::Analyze(AssetBundleData& record) {
    OVERRIDABLE(Analyze, record);
    // Marked before the descent, so that a ring ends: when A and B need each other, the second
    // visit to A returns here.
    if (std::exchange(record.isAnalyzed, true)) return;
    record.dependList.emplace();
    for (const std::string& name : record.dependencies) {
        const std::shared_ptr<AssetBundleData> needed = GetAssetBundleInfo(name);
        // A null is entered too, which keeps the positions in step with `dependencies`.
        record.dependList->push_back(needed.get());
        if (needed) Analyze(*needed);
    }
}
