/*
 * Loads, shares and unloads the bundles of one module. Load only notes a request; OnFrame starts
 * the new loaders and gives the free slots to the queue in order of priority. Each loader reports
 * back through LoadComplete or LoadError, and the batch ends when none is left. Records stay in
 * `_loadedAssetBundle` until a sweep or a removal disposes them. The static registry is common to
 * all managers and tells which bundle is loading or loaded under a name. Init comes first, since
 * Resolver throws without it and requests need the index.
 */
#include "modules/bundles/asset_bundle_manager.h"

#include <algorithm>

#include <fmt/core.h>

#include "core/config/constant.h"
#include "core/config/game_path.h"
#include "core/logging/debuger.h"
#include "core/logging/debugger.h"
#include "core/shell_host.h"
#include "modules/bundles/mobile_asset_bundle_loader.h"
#include "modules/game_types_mgr.h"
#include "net/web/web_request_mgr.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "script/override.h"

namespace QX::Framework {
namespace {

using runtime::AssetBundle;
using runtime::Ref;
using runtime::Share;
using runtime::ToLower;

// Counted in real time, while a record's life time runs in game time.
constexpr double sweepInterval = 15;

template <class Map>
typename Map::mapped_type FindIn(const Map& map, const std::string& key) {
    // Null stands for a missing key and for a stored null alike; the registry holds such nulls
    // after WithdrawGlobalBundle.
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

/// The registry goes by the spelling in "dep.all", while a record's own name is in lower case.
const std::string& RegisteredName(const AssetBundleInfo& record) {
    return record.data ? record.data->fullName : record.bundleName;
}

/// An error in a loader's step fails that loader, so that neither its requests nor the batch wait for ever.
void RunStep(AssetBundleLoader& loader, void (AssetBundleLoader::*step)()) {
    try {
        // A loader may have been abandoned since it was listed, by a handler that stopped the
        // manager.
        if (loader.bundleManager) (loader.*step)();
    } catch (const std::exception& error) {
        runtime::ReportUnhandled(error);
        runtime::Guarded([&] { loader.Error(); });
    }
}

}  // namespace

const runtime::Description AssetBundleManager::description =
    runtime::Describe<AssetBundleManager, Component>("QX.Framework.AssetBundleManager");

AssetBundleManager::AssetBundleManager() { OVERRIDABLE_NEW(AssetBundleManager); }

void AssetBundleManager::OnCreate() {
    // Ahead of the slot: the manager must be found whatever the scripts do.
    std::erase(all_, nullptr);
    all_.push_back(this);
    OVERRIDABLE(OnCreate);
    StartRoutine(Sweep());
}

void AssetBundleManager::OnDestroy() {
    OVERRIDABLE(OnDestroy);
    RemoveAll();
}

std::vector<AssetBundleManager*> AssetBundleManager::All() {
    OVERRIDABLE_STATIC(All);
    std::vector<AssetBundleManager*> active(all_.begin(), all_.end());
    // Leaves out destroyed managers and those whose object is inactive. The order of creation
    // remains, so Any gives the oldest active one.
    std::erase_if(active, [](auto* manager) { return !manager || !manager->sceneObject().activeInHierarchy(); });
    return active;
}

AssetBundleManager* AssetBundleManager::Any() {
    OVERRIDABLE_STATIC(Any);
    const std::vector<AssetBundleManager*> all = All();
    return all.empty() ? nullptr : all.front();
}

// The index.

void AssetBundleManager::Init(const std::string& moduleName, const std::shared_ptr<QXEntry>& callback) {
    OVERRIDABLE(Init, moduleName, callback);
    // The name becomes part of a file path in LoadDepInfo, so it is checked before anything is
    // stored.
    CheckModuleStaysInside(moduleName);
    this->moduleName = moduleName;
    pathResolver = std::make_shared<AssetBundlePathResolver>(moduleName, std::nullopt);
    // Stored before LoadDepInfo, which fires it within this same call.
    _initCallback = callback;
    LoadDepInfo();
}

void AssetBundleManager::LoadDepInfo() {
    OVERRIDABLE(LoadDepInfo);
    const std::string path = GamePath::GetPersistentPath() + "/" + moduleName + "/" + Resolver()->DependFileName();
    Debugger::Log("LoadDepInfo debugName" + path);
    if (runtime::files::IsFile(path)) {
        // The empty function stands for no callback, since InitComplete follows below. A missing
        // file is only logged: the callback still runs, and `_depInfoReader` keeps what it held.
        Init(runtime::files::Read(path), std::function<void()>());
    } else {
        Engine::Debuger::LogError("{0} {1} not exist!", {moduleName, path});
    }
    InitComplete();
}

void AssetBundleManager::Init(const std::string& stream, const std::function<void()>& action) {
    OVERRIDABLE(Init, stream, action);
    if (stream.size() > 4) {
        if (stream.starts_with("ABD")) {
            const auto reader = std::make_shared<AssetBundleDataReader>();
            // Set before reading, so that the records ahead of a malformed one can be used even
            // though Read throws. Bytes that begin with "ABD" but lack the full header leave an
            // empty index, not a null one.
            _depInfoReader = reader;
            reader->Read(stream);
        }
        Debugger::Log(fmt::format("file info : {} bytes", stream.size()));
    }
    if (action) action();
}

void AssetBundleManager::LoadDepInfo_WEB() {
    OVERRIDABLE(LoadDepInfo_WEB);
    if (_depInfoReader) return;
    const std::string address = GamePath::GetStreamAssetPath(moduleName, false) + "/" + Resolver()->DependFileName();
    // The answer may come after the manager is destroyed, so the callback holds a reference that
    // it can test, and not a share.
    WebRequestMgr::Instance().GetText(address, [self = Ref(this)](const std::string& text) {
        if (!self) return;
        const std::vector<std::string> lines = runtime::Split(text, "\r\n");
        const auto reader = std::make_shared<AssetBundleDataReader>();
        self->_depInfoReader = reader;
        reader->Read_Web(lines, static_cast<int>(lines.size()));
        self->InitComplete();
    });
}

void AssetBundleManager::InitComplete() {
    OVERRIDABLE(InitComplete);
    // Cleared before it fires, so that it runs once and may itself call Init with a new callback.
    QXEntry::Fire(std::exchange(_initCallback, nullptr));
}

std::shared_ptr<AssetBundleDataReader> AssetBundleManager::depInfoReader() const {
    OVERRIDABLE(depInfoReader);
    return _depInfoReader;
}

bool AssetBundleManager::isExists(const std::string& name) const {
    OVERRIDABLE(isExists, name);
    const auto index = depInfoReader();
    return index && index->GetAssetBundleInfo(name);
}

bool AssetBundleManager::IsInClude(const std::string& path) const {
    OVERRIDABLE(IsInClude, path);
    const auto index = depInfoReader();
    return index && (index->GetAssetBundleInfo(path) || index->GetAssetBundleInfoByShortName(ToLower(path)));
}

std::optional<std::string> AssetBundleManager::GetAssetBundleFullName(const std::string& shortName) const {
    OVERRIDABLE(GetAssetBundleFullName, shortName);
    const auto index = depInfoReader();
    return index ? index->GetFullName(shortName) : std::nullopt;
}

std::string AssetBundleManager::SiblingModule(const std::string& name) const {
    OVERRIDABLE(SiblingModule, name);
    const size_t slash = moduleName.find('/');
    // For "hall", a module named "games/chess" gives "games/hall", and one named "chess" gives
    // "hall".
    return slash == std::string::npos ? name : moduleName.substr(0, slash + 1) + name;
}

std::shared_ptr<AssetBundlePathResolver> AssetBundleManager::Resolver() const {
    OVERRIDABLE(Resolver);
    if (!pathResolver) throw std::logic_error("the bundle manager has no path resolver");
    return pathResolver;
}

std::shared_ptr<AssetBundleData> AssetBundleManager::FindData(const std::string& abFileName,
                                                              const std::optional<std::string>& oriName) const {
    OVERRIDABLE(FindData, abFileName, oriName);
    std::shared_ptr<AssetBundleData> data;
    if (const auto index = depInfoReader()) {
        // The module's own index comes first, by full and then by short name, so its bundle wins
        // over one of the same name elsewhere. The other modules are searched by full name only.
        data = index->GetAssetBundleInfo(abFileName);
        if (!data && oriName) data = index->GetAssetBundleInfoByShortName(ToLower(*oriName));
    }
    for (const std::string& module : {Constant::HallGameName, Constant::MainGameName}) {
        if (data) break;
        // Another module's broken index is no fault of this request.
        runtime::Guarded([&] {
            const auto index = GameTypesMgr::GetBundleManager(SiblingModule(module), nullptr).depInfoReader();
            if (index) data = index->GetAssetBundleInfo(abFileName);
        });
    }
    return data;
}

// Requests.

std::string AssetBundleManager::SwitchModuleName(const std::string& name) {
    OVERRIDABLE_STATIC(SwitchModuleName, name);
    const std::string lower = ToLower(name);
    // The table is asked in lower case, but a substitute comes back in its own spelling.
    const runtime::Value substitute = ShellHost::Get().lowResFiles()->Get(lower);
    if (substitute.IsNull()) return lower;
    Debugger::Log("lowFile " + substitute.ToText());
    return substitute.ToText();
}

AssetBundleManager::Record AssetBundleManager::GetBundleInfo(const std::string& key) const {
    OVERRIDABLE(GetBundleInfo, key);
    // Follows the steps by which Load finds its name, and then lowers the case once more, because
    // a substitute may hold capitals while the keys do not.
    return FindIn(_loadedAssetBundle, ToLower(WithBundleSuffix(SwitchModuleName(key))));
}

AssetBundleManager::Loader AssetBundleManager::GetLoaderCache(const std::string& name) const {
    OVERRIDABLE(GetLoaderCache, name);
    // Takes the key exactly as given, without the suffix or the substitution that GetBundleInfo
    // applies.
    return FindIn(_loaderCache, name);
}

bool AssetBundleManager::isCurrentLoading() const {
    OVERRIDABLE(isCurrentLoading);
    return _isCurrentLoading;
}

AssetBundleManager::Loader AssetBundleManager::Load(const std::string& path, LoadAssetCompleteHandler handler) {
    OVERRIDABLE(Load, path, handler);
    return Load(path, 0, std::move(handler));
}

AssetBundleManager::Loader AssetBundleManager::Load(const std::string& path, int priority,
                                                    LoadAssetCompleteHandler handler) {
    // Starts nothing itself. The loader begins in a later OnFrame, so the caller can still add
    // handlers to what it gets back. An unknown bundle gives a loader too, one that fails when it
    // is started.
    OVERRIDABLE(Load, path, priority, handler);
    Debugger::Log("Load方法开始: " + path);
    const Record known = GetBundleInfo(path);
    Debugger::Log("Load方法: 全局状态 - IsGlobalLoading: {0}", {IsGlobalLoading(path)});
    Debugger::Log("Load方法: 全局状态 - IsGlobalLoaded: {0}", {IsGlobalLoaded(path)});
    Debugger::Log("Load方法: 全局状态 - GetGlobalLoadedBundle: {0}", {GetGlobalLoadedBundle(path) != nullptr});
    Debugger::Log("Load方法: 本地状态 - GetBundleInfo: {0}", {known != nullptr});
    // A record whose bundle is gone must leave before its loader is used again, or the loader
    // could answer with the dead record.
    RemoveIfInvalid(known, path);
    // Such a path gets no loader and its handler is dropped uncalled, so callers must expect null.
    if (runtime::Contains(path, ".pb")) return nullptr;

    const std::string name = WithBundleSuffix(SwitchModuleName(path));
    Debugger::Log("Load方法: 处理后的路径: " + name);
    Debugger::Log("LoadAB-> " + name);
    // Under a short name, the record can be found only through its loader.
    if (const Loader cached = FindIn(_loaderCache, name)) RemoveIfInvalid(Record(cached->bundleInfo), path);
    const Loader loader = CreateLoader(name, name);
    // Applies to a loader from the cache as well: one first asked for at 5 and then at 0 ends up
    // at 0.
    Ref(loader.get())->SetPrority(priority);
    if (handler) loader->onComplete.push_back(std::move(handler));
    // Wakes OnFrame, and holds off unforced unloading until the batch is over.
    _isCurrentLoading = true;
    // A loader that is asked for twice stands here twice; CheckNewLoaders starts it once.
    _nonCompleteLoaderSet.push_back(loader);
    // Remembers the loaders for the end of the batch. A loader for a missing bundle is in no
    // cache, so StopLoading can find it only here.
    _thisTimeLoaderSet.insert(loader);
    return loader;
}

void AssetBundleManager::RemoveIfInvalid(const Record& record, const std::string& path) {
    OVERRIDABLE(RemoveIfInvalid, record, path);
    if (!record || record->LiveBundle()) return;
    Debugger::LogWarning("发现无效的本地缓存，清理: " + path);
    RemoveBundleInfo(*record);
}

AssetBundleManager::Loader AssetBundleManager::CreateLoader(const std::string& abFileName,
                                                            const std::optional<std::string>& oriName) {
    OVERRIDABLE(CreateLoader, abFileName, oriName);
    if (Loader cached = FindIn(_loaderCache, abFileName)) return cached;
    const std::shared_ptr<AssetBundleData> data = FindData(abFileName, oriName);
    if (!data) {
        // Not cached, so that a later request searches again and succeeds once an index knows the
        // bundle.
        const auto missing = std::make_shared<MissAssetBundleLoader>();
        missing->bundleManager = this;
        // For its warning, which would otherwise not say which bundle is missing.
        missing->bundleName = abFileName;
        return missing;
    }
    // A second loader, for another name of the bundle, would displace the first one's record.
    const std::string key = ToLower(data->fullName);
    // A bundle "UI/Main" that is asked for as "main" gets one loader under two keys, "ui/main" and
    // "main". Whichever name comes first, the other then leads to the same loader.
    Loader loader = FindIn(_loaderCache, key);
    if (!loader) {
        loader = CreateLoader();
        Ref(loader.get())->bundleManager = this;
        loader->bundleData = data;
        loader->bundleName = data->fullName;
    }
    _loaderCache[key] = loader;
    _loaderCache[abFileName] = loader;
    return loader;
}

AssetBundleManager::Loader AssetBundleManager::CreateLoader() {
    OVERRIDABLE(CreateLoader);
    return std::make_shared<AndroidAssetBundleLoader>();
}

// The batch.

void AssetBundleManager::OnFrame() {
    OVERRIDABLE(OnFrame);
    if (!_isCurrentLoading) return;
    // New loaders go first, so that one which enqueues itself while starting can get a slot in the
    // same frame.
    CheckNewLoaders();
    CheckQueue();
}

void AssetBundleManager::CheckNewLoaders() {
    OVERRIDABLE(CheckNewLoaders);
    if (_nonCompleteLoaderSet.empty()) return;
    // Taken out whole, so that requests made while these start gather in a new list for the next
    // frame.
    const std::vector<Loader> requests = std::exchange(_nonCompleteLoaderSet, {});
    std::unordered_set<Loader> unstarted(requests.begin(), requests.end());
    // All are entered before any is started. Otherwise the first to finish at once would find the
    // queue empty and end the batch.
    _currentLoadQueue.insert(requests.begin(), requests.end());
    _progress = std::make_shared<AssetBundleLoadProgress>();
    // Includes loaders that are still under way from earlier frames, so the total is that of the
    // present queue and not of the whole batch.
    _progress->total = static_cast<int>(_currentLoadQueue.size());
    for (const Loader& loader : requests) {
        // The first test skips a repeated request, and the second a loader that has finished or
        // been stopped through the start of an earlier one.
        if (unstarted.erase(loader) && _currentLoadQueue.contains(loader)) RunStep(*loader, &AssetBundleLoader::Start);
    }
}

void AssetBundleManager::Enqueue(AssetBundleLoader& loader) {
    OVERRIDABLE(Enqueue, loader);
    _requestRemain = std::max(_requestRemain, 0);
    _requestQueue.push_back(Share(loader));
}

void AssetBundleManager::CheckQueue() {
    OVERRIDABLE(CheckQueue);
    if (_requestRemain <= 0) return;
    {
        // Sorted aside, since the comparison may be a script's.
        std::list<Loader> waiting = std::exchange(_requestQueue, {});
        // Runs even when a comparison throws, so that no waiting loader is lost. Loaders that were
        // enqueued during the sorting end up behind the sorted ones.
        const runtime::Finally putBack([&] { _requestQueue.splice(_requestQueue.begin(), waiting); });
        waiting.sort([](const Loader& a, const Loader& b) { return a->CompareTo(*b) < 0; });
    }
    // Both conditions are read anew each round, because a load that ends at once returns its slot
    // and a handler may stop everything. With 3 free slots and 5 waiting loaders that take longer,
    // 3 begin and 2 stay for a later frame.
    while (!_requestQueue.empty() && _requestRemain > 0) {
        // Holds a share through the load, since the queue gives up its own on the next line.
        const Loader next = std::move(_requestQueue.front());
        _requestQueue.pop_front();
        LoadBundle(*next);
    }
}

void AssetBundleManager::LoadBundle(AssetBundleLoader& loader) {
    OVERRIDABLE(LoadBundle, loader);
    // A loader that finished while it was waiting uses no slot.
    if (loader.isComplete()) return;
    // LoadComplete gives the slot back, after a failure as after a success.
    --_requestRemain;
    RunStep(loader, &AssetBundleLoader::LoadBundle);
}

void AssetBundleManager::LoadComplete(AssetBundleLoader& loader) {
    OVERRIDABLE(LoadComplete, loader);
    ++_requestRemain;
    _currentLoadQueue.erase(Share(loader));
    if (!onProgress.empty()) {
        // Kept in a local, since `_progress` may be replaced while the handlers run.
        const std::shared_ptr<AssetBundleLoadProgress> progress = _progress;
        progress->loader = Share(loader);
        // With a total of 5 and 2 still in the queue, this gives 3. The loader must have left the
        // queue before.
        progress->complete = progress->total - static_cast<int>(_currentLoadQueue.size());
        onProgress.RaiseGuarded(progress);
    }
    // Tested after the handlers, so that a bundle which one of them has just requested keeps the
    // batch open.
    if (!_currentLoadQueue.empty() || !_nonCompleteLoaderSet.empty()) return;

    _isCurrentLoading = false;
    // The life time of the whole batch starts at its end. Otherwise a bundle that came early in a
    // long batch could be swept before its requester had used it.
    for (const Loader& done : std::exchange(_thisTimeLoaderSet, {})) {
        if (const Record record = done->bundleInfo) record->ResetLifeTime();
    }
}

void AssetBundleManager::LoadError(AssetBundleLoader& loader) {
    OVERRIDABLE(LoadError, loader);
    runtime::Console::LogWarning("Cant load AB : " + loader.bundleName);
    // What a handler has just asked for again is left to the next frame.
    if (std::ranges::count(_nonCompleteLoaderSet, Share(loader)) == 0) loader.FireEvent();
    // A handler may have stopped the manager and so parted the loader from it. StopLoading has
    // then reset the slots and the batch already, and counting again would be wrong.
    if (loader.bundleManager) LoadComplete(loader);
}

AssetBundleManager::Record AssetBundleManager::CreateBundleInfo(const AssetBundleLoader& loader, Record record,
                                                                std::shared_ptr<AssetBundle> bundle) {
    OVERRIDABLE(CreateBundleInfo, loader, record, bundle);
    if (!record) record = std::make_shared<AssetBundleInfo>();
    // The lower-case name is also the key in the map, and RemoveBundleInfo relies on the two being
    // equal.
    record->bundleName = ToLower(loader.bundleName);
    record->bundle = std::move(bundle);
    record->data = loader.bundleData;
    return _loadedAssetBundle[record->bundleName] = record;
}

// Unloading.

void AssetBundleManager::SetUnloadState(bool on) {
    OVERRIDABLE(SetUnloadState, on);
    autoUnload = on;
}

void AssetBundleManager::SetUnloadLimit(int limit) {
    OVERRIDABLE(SetUnloadLimit, limit);
    _unloadLimit = limit;
}

runtime::Routine AssetBundleManager::Sweep() {
    OVERRIDABLE_ROUTINE(Sweep);
    while (true) {
        // Guarded, so that an error in one sweep does not end the routine.
        runtime::Guarded([this] { CheckUnusedBundle(); });
        co_await runtime::RealSeconds(sweepInterval);
    }
}

void AssetBundleManager::CheckUnusedBundle() {
    OVERRIDABLE(CheckUnusedBundle);
    // The switch governs the timed sweep only; a direct call to UnloadUnusedBundle works
    // regardless.
    if (autoUnload) UnloadUnusedBundle(false);
}

void AssetBundleManager::UnloadUnusedBundle(bool force) {
    OVERRIDABLE(UnloadUnusedBundle, force);
    // Force lifts only the wait for a running batch. Each record must still pass isUnused.
    if (_isCurrentLoading && !force) return;
    // While the flag is set, keys are left over from a call that reached the limit. The next call
    // goes on with them and gathers no new ones.
    if (!std::exchange(_isUnloading, true)) {
        for (const auto& [key, record] : std::map(_loadedAssetBundle)) {
            if (record->isUnused()) _pendingUnloadKeys.push_back(key);
        }
    }
    for (int removed = 0; !_pendingUnloadKeys.empty();) {
        // Spreads the work: with a limit of 5 and 12 keys, three calls remove 5, 5 and 2. A limit
        // of 0 removes nothing.
        if (removed >= _unloadLimit) return;
        const Record record = FindIn(_loadedAssetBundle, _pendingUnloadKeys.front());
        _pendingUnloadKeys.pop_front();
        // Asked again, because the key may have waited since an earlier call and its record may be
        // in use by now.
        if (!record || !record->isUnused()) continue;
        // Disposing releases the dependencies, which were still counted when the keys were
        // gathered. They can therefore follow only in a later round.
        RemoveBundleInfo(*record);
        ++removed;
    }
    _isUnloading = false;
}

void AssetBundleManager::RemoveBundle(const std::string& key) {
    OVERRIDABLE(RemoveBundle, key);
    if (const Record record = GetBundleInfo(key)) RemoveBundleInfo(*record);
}

void AssetBundleManager::RemoveBundleInfo(AssetBundleInfo& record) {
    OVERRIDABLE(RemoveBundleInfo, record);
    const std::string name = record.bundleName;
    Debugger::Log("RemoveBundleInfo: " + name);
    Debugger::Log("RemoveBundleInfo: bundle是否为null: {0}", {record.LiveBundle() == nullptr});
    Debugger::Log("RemoveBundleInfo: refCount: {0}", {record.refCount()});
    Debugger::Log("RemoveBundleInfo: isReady: {0}", {record.isReady()});
    Debugger::Log("RemoveBundleInfo: 全局状态 - IsGlobalLoaded: {0}", {IsGlobalLoaded(name)});
    Debugger::Log("RemoveBundleInfo: 全局状态 - GetGlobalLoadedBundle: {0}", {GetGlobalLoadedBundle(name) != nullptr});
    if (_globalLoadedBundles.erase(RegisteredName(record))) Debugger::Log("RemoveBundleInfo: 清理全局状态: " + name);
    // May drop the last share but the caller's, so the caller must hold one until Dispose is done.
    // Coming first, it also keeps handlers of the unloading from finding the disposed record here.
    _loadedAssetBundle.erase(name);
    // Clears the name from the static load list only. The loader itself stays cached and can load
    // the bundle again.
    if (const Loader loader = FindIn(_loaderCache, name)) loader->RemoveCache(name);
    record.Dispose();
}

void AssetBundleManager::StopLoading() {
    OVERRIDABLE(StopLoading);
    StopAllRoutines();
    for (const auto& [name, loader] : std::exchange(_loaderCache, {})) loader->Abandon();
    // Covers those that the cache does not hold: loaders for missing bundles, and ones that
    // ForceReloadBundle took out during their load.
    for (const Loader& loader : std::exchange(_thisTimeLoaderSet, {})) loader->Abandon();
    _requestQueue.clear();
    _nonCompleteLoaderSet.clear();
    _currentLoadQueue.clear();
    // All slots are free again, since abandoned loaders no longer report back to return theirs.
    _requestRemain = MAX_REQUEST;
    _isCurrentLoading = false;
}

void AssetBundleManager::RemoveAll() {
    OVERRIDABLE(RemoveAll);
    // Comes first, so that no load under way can enter a new record while the old ones are
    // disposed.
    StopLoading();
    // Each is guarded by itself, so that one failure does not keep the remaining bundles loaded.
    for (const auto& entry : std::exchange(_loadedAssetBundle, {})) runtime::Guarded([&] { entry.second->Dispose(); });
}

void AssetBundleManager::Retire() {
    OVERRIDABLE_CLEANUP(Retire);
    // Taken off the list first, so that All and Any stop giving out a manager that is on its way
    // out.
    std::erase(all_, this);
    SetEnabled(false);
    StopLoading();
    // Only hides the bundles from the other managers. Disposing the records is the work of
    // RemoveAll in OnDestroy.
    for (const auto& [name, record] : _loadedAssetBundle) WithdrawGlobalBundle(*record);
    sceneObject().Destroy();
}

// Loads nothing itself: it clears what is known under the name, so that the next Load begins
// afresh. The name is used as it stands in every map.
void AssetBundleManager::ForceReloadBundle(const std::string& name) {
    OVERRIDABLE(ForceReloadBundle, name);
    Debugger::Log("强制重新加载AssetBundle: " + name);
    _globalLoadingBundles.erase(name);
    _globalLoadedBundles.erase(name);
    if (const auto removed = _loadedAssetBundle.extract(name)) {
        if (const auto bundle = removed.mapped()->LiveBundle()) bundle->Unload(true);
    }
    if (const Loader loader = FindIn(_loaderCache, name)) {
        // Goes by loader and not by name, because one loader may be cached under several names and
        // a leftover would be found again.
        std::erase_if(_loaderCache, [&](const auto& entry) { return entry.second == loader; });
        // A load under way goes on to its end, and a stop must still find it.
        if (loader->state == LoadState::State_Loading) _thisTimeLoaderSet.insert(loader);
    }
    Debugger::Log("AssetBundle清理完成: " + name);
}

// The registry.

bool AssetBundleManager::IsGlobalLoading(const std::string& name) {
    OVERRIDABLE_STATIC(IsGlobalLoading, name);
    return _globalLoadingBundles.contains(name);
}

bool AssetBundleManager::IsGlobalLoaded(const std::string& name) {
    OVERRIDABLE_STATIC(IsGlobalLoaded, name);
    // Stays true after WithdrawGlobalBundle, which keeps the name with a null bundle. Whoever
    // needs the bundle itself must test GetGlobalLoadedBundle.
    return _globalLoadedBundles.contains(name);
}

std::shared_ptr<AssetBundle> AssetBundleManager::GetGlobalLoadedBundle(const std::string& name) {
    OVERRIDABLE_STATIC(GetGlobalLoadedBundle, name);
    AssetBundle* bundle = FindIn(_globalLoadedBundles, name);
    return bundle ? Share(*bundle) : nullptr;
}

void AssetBundleManager::MarkGlobalLoading(const std::string& name) {
    OVERRIDABLE_STATIC(MarkGlobalLoading, name);
    _globalLoadingBundles.insert(name);
    Debugger::Log("AssetBundleManager: 标记全局加载中 " + name);
}

void AssetBundleManager::UnmarkGlobalLoading(const std::string& name) {
    OVERRIDABLE_STATIC(UnmarkGlobalLoading, name);
    _globalLoadingBundles.erase(name);
}

void AssetBundleManager::MarkGlobalLoaded(const std::string& name, AssetBundle* bundle) {
    OVERRIDABLE_STATIC(MarkGlobalLoaded, name, bundle);
    // Keeps a name from counting as loading and loaded at once.
    UnmarkGlobalLoading(name);
    _globalLoadedBundles[name] = bundle;
    Debugger::Log("AssetBundleManager: 标记全局已加载 " + name);
}

void AssetBundleManager::WithdrawGlobalBundle(const AssetBundleInfo& record) {
    OVERRIDABLE_STATIC(WithdrawGlobalBundle, record);
    const auto entry = _globalLoadedBundles.find(RegisteredName(record));
    // Another record may have registered its own bundle under the same name, and that entry must
    // stay. Only the one that still points to this record's bundle is blanked.
    if (entry != _globalLoadedBundles.end() && entry->second == record.bundle.get()) entry->second = nullptr;
}

void AssetBundleManager::ClearGlobalBundles() {
    OVERRIDABLE_STATIC(ClearGlobalBundles);
    // Forgets the marks only; the bundles stay loaded and the managers keep their records.
    _globalLoadingBundles.clear();
    _globalLoadedBundles.clear();
    Debugger::Log("AssetBundleManager: 清理全局AssetBundle状态");
}

}  // namespace QX::Framework
