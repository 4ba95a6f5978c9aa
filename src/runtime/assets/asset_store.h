#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "runtime/assets/asset.h"

namespace runtime {

class AssetStore;

/// What a decoder is given.
struct AssetFile {
    /// The entry's full name.
    const std::string& entry;
    /// For the assets that this one refers to.
    AssetStore& store;

    std::string Read() const;
    /// The file's name without folder and extension.
    std::string Stem() const;
};

/// How files with certain extensions become assets of one class. The longest matching extension wins.
struct AssetKind {
    /// Call it while static data is initialised, beside the class.
    static bool Register(AssetKind kind);

    const std::type_info* type;
    std::vector<std::string> extensions;
    /// Throws when the file does not decode.
    std::shared_ptr<EngineObject> (*decode)(const AssetFile& file);
    /// Only for a load that asks for the class, such as a sprite over a picture.
    bool onRequestOnly = false;
};

/// Named files that are decoded into assets on first use: the content of a bundle, or the built-in resources.
///
/// Names ignore case and may leave out the extension; a name without a folder also matches in any folder.
/// A file of no known kind is a `TextAsset`, and any file can be asked for as one.
class AssetStore {
public:
    using Reader = std::function<std::string(const std::string& entry)>;

    /// The label is for error messages.
    AssetStore(std::string label, std::vector<std::string> entries, Reader read);

    const std::vector<std::string>& entries() const { return entries_; }
    bool Contains(const std::string& name) const { return !Candidates(name).empty(); }
    std::optional<std::string> ReadNamed(const std::string& name) const;

    /// Null when there is no such asset of that class, or it does not decode (which is logged).
    std::shared_ptr<EngineObject> Load(const std::string& name, const ClassInfo& type);
    /// Every asset of the class below a folder ("" for all), in order.
    std::vector<std::shared_ptr<EngineObject>> LoadAll(const std::string& folder, const ClassInfo& type);
    /// Looks here, then in the loaded bundles, then in the built-in resources.
    std::shared_ptr<EngineObject> LoadReferenced(const std::string& name, const ClassInfo& type);

    /// Forgets the decoded assets that nobody else holds.
    void DropUnused();
    /// Forgets all decoded assets, and destroys them if asked.
    void DropAll(bool destroy);

private:
    friend struct AssetFile;
    using Key = std::pair<size_t, const AssetKind*>;

    std::vector<size_t> Candidates(const std::string& name) const;
    std::shared_ptr<EngineObject> LoadEntry(size_t index, const ClassInfo& type);

    std::string label_;
    std::vector<std::string> entries_;
    Reader read_;
    /// From every form of a name to the entries that have it. Built on first use.
    mutable std::unordered_map<std::string, std::vector<size_t>> index_;
    std::map<Key, std::shared_ptr<EngineObject>> decoded_;
    std::set<Key> decoding_;
};

}  // namespace runtime
