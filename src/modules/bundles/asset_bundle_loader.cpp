/*
 * Holds what bundle loaders have in common: their place in the queue, their waiting handlers and
 * their report to the manager. Start and LoadBundle are the steps that a derived loader fills in.
 * Each load ends in Complete or Error, which call the handlers first and the manager second.
 * Abandon cuts the ties, after which neither has anyone left to tell.
 */
#include "modules/bundles/asset_bundle_loader.h"

#include <algorithm>

#include "core/logging/debugger.h"
#include "modules/bundles/asset_bundle_manager.h"
#include "runtime/base/strings.h"
#include "script/override.h"

namespace QX::Framework {

AssetBundleLoader::AssetBundleLoader() {
    OVERRIDABLE_NEW(AssetBundleLoader);
    _id = idCounter++;
}

void AssetBundleLoader::ClearLoadList() {
    OVERRIDABLE_STATIC(ClearLoadList);
    mLoadList.clear();
    Debugger::Log("AssetBundleLoader: 清理了重复加载列表");
}

void AssetBundleLoader::RemoveCache(const std::string& name) {
    OVERRIDABLE(RemoveCache, name);
    const auto found = std::ranges::find_if(mLoadList, [&](auto& entry) { return runtime::Contains(entry, name); });
    if (found != mLoadList.end()) mLoadList.erase(found);
}

int AssetBundleLoader::id() const {
    OVERRIDABLE(id);
    return _id;
}

void AssetBundleLoader::SetId(int id) {
    OVERRIDABLE(SetId, id);
    _id = id;
}

int AssetBundleLoader::prority() const {
    OVERRIDABLE(prority);
    return _prority;
}

void AssetBundleLoader::SetPrority(int priority) {
    OVERRIDABLE(SetPrority, priority);
    // Only a change is passed on, so that loaders depending on each other do not call back and
    // forth without end.
    if (std::exchange(_prority, priority) != priority) RefreshPrority();
}

void AssetBundleLoader::RefreshPrority() {
    OVERRIDABLE(RefreshPrority);
    for (const auto& dependency : std::vector(depLoaders)) {
        // With a priority of 5, a dependency at 3 rises to 5 and one at 8 stays. Lowering a
        // priority takes no dependency down with it.
        if (dependency->prority() < _prority) dependency->SetPrority(_prority);
    }
}

int AssetBundleLoader::CompareTo(const AssetBundleLoader& other) const {
    OVERRIDABLE(CompareTo, other);
    // The priorities are compared the other way round: 5 against 1 gives -1 and goes first. At
    // equal priority, id 3 goes before id 7.
    const auto order = prority() == other.prority() ? id() <=> other.id() : other.prority() <=> prority();
    return (order > 0) - (order < 0);
}

bool AssetBundleLoader::isComplete() const {
    OVERRIDABLE(isComplete);
    return state == LoadState::State_Error || state == LoadState::State_Complete;
}

void AssetBundleLoader::Start() {
    OVERRIDABLE(Start);
    // A fresh number at each start makes loaders of equal priority queue in the order of starting,
    // not of creation.
    SetId(idCounter++);
}

void AssetBundleLoader::LoadBundle() { OVERRIDABLE(LoadBundle); }

void AssetBundleLoader::Complete() {
    OVERRIDABLE(Complete);
    FireEvent();
    if (bundleManager) bundleManager->LoadComplete(*this);
}

void AssetBundleLoader::Error() {
    OVERRIDABLE(Error);
    FireEvent();
    if (bundleManager) bundleManager->LoadError(*this);
}

void AssetBundleLoader::FireEvent() {
    OVERRIDABLE(FireEvent);
    // A handler that removes the record resets this loader; the others still get what was loaded.
    const std::shared_ptr<AssetBundleInfo> record = bundleInfo;
    // The list is emptied before the first call, so a handler added meanwhile waits for the next
    // FireEvent and none runs twice.
    for (const Handler& handler : std::exchange(onComplete, {})) runtime::Guarded([&] { handler(record); });
}

void AssetBundleLoader::Abandon() {
    OVERRIDABLE(Abandon);
    bundleManager = nullptr;
    onComplete.clear();
    depLoaders.clear();
}

MissAssetBundleLoader::MissAssetBundleLoader() { OVERRIDABLE_NEW(MissAssetBundleLoader); }

void MissAssetBundleLoader::Start() {
    OVERRIDABLE(Start);
    Error();
}

AssetBundleLoadProgress::AssetBundleLoadProgress() { OVERRIDABLE_NEW(AssetBundleLoadProgress); }

}  // namespace QX::Framework
