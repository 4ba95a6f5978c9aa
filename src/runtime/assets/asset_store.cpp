/*
 * Finds entries by loose names, decodes them through registered kinds and caches the results. A
 * load goes from `Candidates`, which maps a name to positions in `entries_`, to `LoadEntry`, where
 * `KindOf` picks a decoder for the wanted class and `decoded_` is consulted before that decoder
 * runs. A decoder may call back into the store for assets its file refers to, so `LoadEntry` can
 * be entered again while it runs, and `decoding_` stops cycles.
 */
#include "runtime/assets/asset_store.h"

#include <algorithm>
#include <list>

#include "runtime/assets/asset_bundle.h"
#include "runtime/assets/resources.h"
#include "runtime/base/class_info.h"
#include "runtime/base/console.h"
#include "runtime/base/scoped.h"
#include "runtime/base/strings.h"
#include "runtime/scene/scene_reader.h"
#include "runtime/scene/world.h"

namespace runtime {
namespace {

// A static inside a function exists as soon as the first `Register` needs it, whatever the order
// in which static data is initialised. A list keeps each kind at a fixed address, which the cache
// keys and `KnownExtension` rely on.
std::list<AssetKind>& Kinds() {
    static std::list<AssetKind> kinds;
    return kinds;
}

// Stays out of `Kinds()`, since it has no extension to be found by; `KindOf` chooses it
// explicitly.
const AssetKind textKind{&typeid(TextAsset), {}, [](const AssetFile& file) -> std::shared_ptr<EngineObject> {
                             return std::make_shared<TextAsset>(file.Read());
                         }};

[[maybe_unused]] const bool templateKind =
    AssetKind::Register({&typeid(SceneObject), {".json"}, [](const AssetFile& file) -> std::shared_ptr<EngineObject> {
                             return ReadTemplate(file.Read(), file.Stem(), file.store);
                         }});

/// The length of the longest known extension of a lower-case name, or of the given kind's.
size_t KnownExtension(std::string_view name, const AssetKind* only = nullptr) {
    size_t longest = 0;
    for (const AssetKind& kind : Kinds()) {
        if (only && only != &kind) continue;
        for (const std::string& extension : kind.extensions) {
            if (name.ends_with(extension)) longest = std::max(longest, extension.size());
        }
    }
    return longest;
}

std::string WithoutExtension(const std::string& name) {
    // The length is found in lower case but cut from the name as given. With no kind for ".txt",
    // "notes.txt" becomes "notes" by the second rule, while "v1.2/readme" stays whole because its
    // last separator is a slash.
    if (const size_t known = KnownExtension(ToLower(name))) return name.substr(0, name.size() - known);
    const size_t point = name.find_last_of("./");
    return point != std::string::npos && name[point] == '.' ? name.substr(0, point) : name;
}

// Without a slash `rfind` gives `npos`, and adding one wraps to 0, so the whole name is kept.
std::string WithoutFolder(const std::string& name) { return name.substr(name.rfind('/') + 1); }

const AssetKind* KindOf(const std::string& entry, const ClassInfo& wanted) {
    if (wanted.type() == typeid(TextAsset)) return &textKind;
    const std::string name = ToLower(entry);
    const size_t extension = KnownExtension(name);
    // A file of unknown kind passes for a text also when a base class such as `Asset` is wanted.
    if (extension == 0) return TextAsset::description->IsA(wanted.type()) ? &textKind : nullptr;
    for (const AssetKind& kind : Kinds()) {
        // Skips kinds that match only by a shorter extension than the longest one found. Among the
        // others, the first that fits in order of registration is taken.
        if (KnownExtension(name, &kind) != extension) continue;
        if (*kind.type == wanted.type()) return &kind;
        // A kind may decode into a class derived from its own, as data assets do.
        const bool related = ClassInfo::Find(*kind.type)->IsA(wanted.type()) || wanted.IsA(*kind.type);
        // `wanted` may also be the more derived class. Whether the file really holds one is known
        // only after decoding, so `LoadEntry` checks the result.
        if (related && !kind.onRequestOnly) return &kind;
    }
    return nullptr;
}

}  // namespace

std::string AssetFile::Read() const { return store.read_(entry); }

std::string AssetFile::Stem() const { return WithoutFolder(WithoutExtension(entry)); }

bool AssetKind::Register(AssetKind kind) {
    Kinds().push_back(std::move(kind));
    return true;
}

AssetStore::AssetStore(std::string label, std::vector<std::string> entries, Reader read)
    : label_(std::move(label)), entries_(std::move(entries)), read_(std::move(read)) {
    // Folder entries go before anything is indexed. No method changes `entries_` after this, so
    // positions can serve as keys in `index_` and `decoded_`.
    std::erase_if(entries_, [](const std::string& entry) { return entry.ends_with('/'); });
}

std::vector<size_t> AssetStore::Candidates(const std::string& name) const {
    if (index_.empty()) {
        // Form by form, so that an exact name is preferred to a shortened one.
        for (int form = 0; form < 4; ++form) {
            for (size_t position = 0; position < entries_.size(); ++position) {
                // "UI/Icons/Star.json" gets the keys "ui/icons/star.json", "ui/icons/star",
                // "star.json" and "star", in that order of forms.
                std::string key = ToLower(entries_[position]);
                if (form & 1) key = WithoutExtension(key);
                if (form & 2) key = WithoutFolder(key);
                std::vector<size_t>& found = index_[key];
                // Several forms of one entry can be equal, as for "readme", but its position is
                // listed once.
                if (std::ranges::find(found, position) == found.end()) found.push_back(position);
            }
        }
    }
    const auto found = index_.find(ToLower(name));
    return found == index_.end() ? std::vector<size_t>() : found->second;
}

std::optional<std::string> AssetStore::ReadNamed(const std::string& name) const {
    const std::vector<size_t> candidates = Candidates(name);
    if (candidates.empty()) return std::nullopt;
    // Gives the raw bytes of the best match, past the cache and the decoders. What the reader
    // throws reaches the caller.
    return read_(entries_[candidates.front()]);
}

std::shared_ptr<EngineObject> AssetStore::Load(const std::string& name, const ClassInfo& type) {
    // A candidate of another class is passed over: if "star" matches both "star.json" and
    // "star.wav", a load of an `AudioClip` takes the second.
    for (const size_t candidate : Candidates(name)) {
        if (auto asset = LoadEntry(candidate, type)) return asset;
    }
    return nullptr;
}

std::vector<std::shared_ptr<EngineObject>> AssetStore::LoadAll(const std::string& folder, const ClassInfo& type) {
    // The added slash keeps the folder "ui" from matching "uikit/a.json".
    const std::string prefix = ToLower(folder.empty() || folder.ends_with('/') ? folder : folder + "/");
    std::vector<std::shared_ptr<EngineObject>> assets;
    for (size_t index = 0; index < entries_.size(); ++index) {
        const std::string name = ToLower(entries_[index]);
        if (!name.starts_with(prefix)) continue;
        // Any file can be asked for by name as a text, but that does not make it one of the texts.
        if (type.type() == typeid(TextAsset) && KnownExtension(name) > 0) continue;
        if (auto asset = LoadEntry(index, type)) assets.push_back(std::move(asset));
    }
    return assets;
}

std::shared_ptr<EngineObject> AssetStore::LoadReferenced(const std::string& name, const ClassInfo& type) {
    if (auto asset = Load(name, type)) return asset;
    for (const auto& bundle : AssetBundle::Loaded()) {
        // This store has been searched already; the same holds for the resources below.
        if (&bundle->store() == this) continue;
        if (auto asset = bundle->store().Load(name, type)) return asset;
    }
    return &Resources::store() == this ? nullptr : Resources::store().Load(name, type);
}

std::shared_ptr<EngineObject> AssetStore::LoadEntry(size_t index, const ClassInfo& type) {
    const AssetFile file{entries_[index], *this};
    // The kind is part of the key, so one file can be cached both as a template and as a text.
    const Key key{index, KindOf(file.entry, type)};
    if (!key.second) return nullptr;

    const auto cached = decoded_.find(key);
    std::shared_ptr<EngineObject> asset = cached == decoded_.end() ? nullptr : cached->second;
    try {
        if (!asset || asset->IsDestroyed()) {
            // If A refers to B and B to A, the inner load of A fails here, is logged and gives
            // null instead of recursing without end. The clean-up is set up only after a
            // successful insert, so that failure leaves the outer load's key in place.
            if (!decoding_.insert(key).second) throw std::runtime_error("it refers to itself");
            const Finally done([&] { decoding_.erase(key); });
            asset = key.second->decode(file);
            if (asset->name().empty()) asset->SetName(file.Stem());
            // Reached only after a successful decode, so a failed file is tried, and logged, again
            // at the next load.
            decoded_[key] = asset;
        }
    } catch (const std::exception& error) {
        Console::LogError(label_ + ": " + file.entry + ": " + error.what());
        return nullptr;
    }
    return type.IsInstance(*asset) ? asset : nullptr;
}

void AssetStore::DropUnused() {
    // Templates stay, since what refers to one does not own it. One asset going may leave another unused.
    const auto isUnused = [](const auto& entry) {
        // A count of one means that this map is the only owner.
        return entry.second.use_count() == 1 && dynamic_cast<const Asset*>(entry.second.get());
    };
    // If a data asset holds the last other reference to a clip, erasing it may leave the clip for
    // the next pass. Each further pass needs an erased entry, so the loop ends.
    while (std::erase_if(decoded_, isUnused) > 0) {
    }
}

void AssetStore::DropAll(bool destroy) {
    // The cache is emptied before the first asset is destroyed, so nothing that runs meanwhile can
    // find an old entry in it.
    for (auto& [key, asset] : std::exchange(decoded_, {})) {
        if (destroy) asset->DestroyImmediate();
        World::Get().Keep(std::move(asset));
    }
}

}  // namespace runtime
