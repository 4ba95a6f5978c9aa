#pragma once

#include <deque>
#include <list>
#include <unordered_set>

#include "core/calls/qx_entry.h"
#include "modules/bundles/asset_bundle_loader.h"
#include "modules/bundles/asset_bundle_path_resolver.h"
#include "runtime/graphics/sprite.h"

namespace QX::Framework {

/// One module's bundles: it loads them with their dependencies in order of priority, keeps a record of each, and
/// sweeps those that nobody uses. `GameTypesMgr::GetBundleManager` makes one. Main thread only.
///
/// A handler never runs inside the request that it belongs to, and may do anything to the manager.
class AssetBundleManager : public runtime::Component {
public:
    using LoadAssetCompleteHandler = AssetBundleLoader::Handler;
    using LoadProgressHandler = runtime::Event<const std::shared_ptr<AssetBundleLoadProgress>&>;
    using Loader = std::shared_ptr<AssetBundleLoader>;
    using Record = std::shared_ptr<AssetBundleInfo>;
    using Sprites = std::vector<std::shared_ptr<runtime::Sprite>>;
    using SpriteMapping = runtime::SharedDictionary<std::string, std::shared_ptr<runtime::Sprite>>;

    static const runtime::Description description;
    static constexpr int MAX_REQUEST = 100;
    static inline std::string version = "1.0.0";
    static inline std::string NAME = "AssetBundleManager";
    static inline bool enableLog = true;

    AssetBundleManager();
    /// The managers in the scene, oldest first, without those that a module switch has doomed.
    static std::vector<AssetBundleManager*> All();
    /// The first of them, or null.
    static AssetBundleManager* Any();

    /// Reads the installed module's "dep.all" and fires the callback, which may be null. Throws at a malformed record.
    void Init(const std::string& moduleName, const std::shared_ptr<QXEntry>& callback);
    /// Takes the index from the bytes of a "dep.all", unless they lack its header.
    void Init(const std::string& stream, const std::function<void()>& action);
    /// Fetches the packaged "dep.all", unless there is an index.
    void LoadDepInfo_WEB();
    /// Null when the module has no "dep.all", which counts as an empty one.
    std::shared_ptr<AssetBundleDataReader> depInfoReader() const;
    /// By full name.
    bool isExists(const std::string& name) const;
    /// By full or short name.
    bool IsInClude(const std::string& path) const;
    std::optional<std::string> GetAssetBundleFullName(const std::string& shortName) const;

    /// The handler gets null for a bundle that no index lists, and a record without a bundle for a file that cannot
    /// be loaded. A path that contains ".pb" is refused: the result is null and the handler is not called.
    Loader Load(const std::string& path, LoadAssetCompleteHandler handler);
    Loader Load(const std::string& path, int priority, LoadAssetCompleteHandler handler);
    bool isCurrentLoading() const;
    /// The name in lower case, or its low-resolution substitute.
    static std::string SwitchModuleName(const std::string& name);
    Record GetBundleInfo(const std::string& key) const;
    Loader GetLoaderCache(const std::string& name) const;

    /// Switches the sweep that runs every 15 s.
    void SetUnloadState(bool on);
    void SetUnloadLimit(int limit);
    /// Removes unused records up to the limit; the next call goes on with the rest. During a batch only by force.
    void UnloadUnusedBundle(bool force);
    void RemoveBundle(const std::string& key);
    /// Disposes every record and stops the timed sweep. Open requests are dropped without a call to their handlers.
    void RemoveAll();
    /// Destroys the bundle with its assets, so that the next request reads the file again.
    void ForceReloadBundle(const std::string& name);
    /// For a module switch: stops at once, and is destroyed with its records at the end of the frame. A clean-up
    /// step: an override that raises is logged, and this runs all the same.
    void Retire();

    /// Packs the pictures of the monsters, whose ids are divided by commas, into one texture, saves it, replaces
    /// `dynamicAtlasSpriteMapping` and raises the event. It loads the pictures' bundle first if it has to.
    /// A failure is logged and leaves the mapping as it was.
    void DynamicAtlasCreator(const std::string& mstStr);
    void TriggerSpriteMappingReady();
    static runtime::Event<>& OnSpriteMappingReady();

    // The registry of files that are loading or loaded, by full name, which all managers share.
    static bool IsGlobalLoading(const std::string& name);
    static bool IsGlobalLoaded(const std::string& name);
    /// Null also when the bundle has been unloaded since.
    static std::shared_ptr<runtime::AssetBundle> GetGlobalLoadedBundle(const std::string& name);
    static void MarkGlobalLoading(const std::string& name);
    static void UnmarkGlobalLoading(const std::string& name);
    static void MarkGlobalLoaded(const std::string& name, runtime::AssetBundle* bundle);
    /// Has the record's bundle read as gone, so that no loader takes it up while its unloading is pending.
    static void WithdrawGlobalBundle(const AssetBundleInfo& record);
    static void ClearGlobalBundles();

    // Reports to the log.
    /// Whether any module's manager has a record of the bundle.
    bool CheckAndResolveConflict(const std::string& name) const;
    static void CheckBundleStatus(const std::string& name);
    void CheckAndFixResourceIssues() const;

    // For the loaders.
    /// The one loader of a bundle; `oriName` may be a short name.
    Loader CreateLoader(const std::string& abFileName, const std::optional<std::string>& oriName);
    void Enqueue(AssetBundleLoader& loader);
    void LoadComplete(AssetBundleLoader& loader);
    void LoadError(AssetBundleLoader& loader);
    /// Fills in the record, or a new one for null, and enters it.
    Record CreateBundleInfo(const AssetBundleLoader& loader, Record record,
                            std::shared_ptr<runtime::AssetBundle> bundle);
    /// The name of the hall or the main module as this module sees it: for "A/B" they are "A/<name>".
    std::string SiblingModule(const std::string& name) const;
    /// Throws when there is none.
    std::shared_ptr<AssetBundlePathResolver> Resolver() const;

    std::string moduleName;
    /// Raised whenever a loader reports.
    LoadProgressHandler onProgress;
    std::shared_ptr<AssetBundlePathResolver> pathResolver;
    /// From the name of a picture to its sprite in the atlas.
    SpriteMapping dynamicAtlasSpriteMapping = std::make_shared<SpriteMapping::element_type>();

protected:
    virtual Loader CreateLoader();

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    void LoadDepInfo();
    void InitComplete();
    /// From this module's index, or else the hall's or the main module's.
    std::shared_ptr<AssetBundleData> FindData(const std::string& abFileName,
                                              const std::optional<std::string>& oriName) const;
    void RemoveIfInvalid(const Record& record, const std::string& path);
    void CheckNewLoaders();
    void CheckQueue();
    void LoadBundle(AssetBundleLoader& loader);
    void StopLoading();
    runtime::Routine Sweep();
    void CheckUnusedBundle();
    void RemoveBundleInfo(AssetBundleInfo& record);

    void CollectMonsters(const std::string& mstStr, bool mayLoad);
    void CreateDynamicAtlas(const Sprites& sprites);
    /// Logs and gives null on failure.
    std::shared_ptr<runtime::Texture> CreateReadableTexture(const runtime::Sprite& sprite) const;
    /// Logs and gives false on failure.
    bool SaveAtlas(const runtime::Texture& atlas, const std::vector<std::string>& spriteNames,
                   const std::vector<runtime::Rect>& rects) const;
    void RemoveExistingAtlasFiles(const std::string& directory, const std::string& atlasFileName) const;
    void SaveAtlasInfo(const std::string& directory, const std::string& atlasFileName,
                       const std::vector<std::string>& spriteNames, const std::vector<runtime::Rect>& rects) const;

    static inline std::vector<runtime::Ref<AssetBundleManager>> all_;
    static inline std::unordered_set<std::string> _globalLoadingBundles;
    static inline std::unordered_map<std::string, runtime::Ref<runtime::AssetBundle>> _globalLoadedBundles;

    /// Free slots. Every loader that reports adds one, whether it took one or not.
    int _requestRemain = MAX_REQUEST;
    /// Loaders whose dependencies have reported, waiting for a slot.
    std::list<Loader> _requestQueue;
    /// The requests of the running batch: those made since the last frame, those under way, and all of them.
    std::vector<Loader> _nonCompleteLoaderSet;
    std::unordered_set<Loader> _currentLoadQueue;
    std::unordered_set<Loader> _thisTimeLoaderSet;
    bool _isCurrentLoading = false;
    std::shared_ptr<AssetBundleLoadProgress> _progress = std::make_shared<AssetBundleLoadProgress>();

    /// By lower-case full name.
    std::map<std::string, Record> _loadedAssetBundle;
    /// By that, and by every other name under which the bundle has been asked for.
    std::unordered_map<std::string, Loader> _loaderCache;
    std::shared_ptr<AssetBundleDataReader> _depInfoReader;
    std::shared_ptr<QXEntry> _initCallback;

    bool autoUnload = false;
    int _unloadLimit = 10;
    std::deque<std::string> _pendingUnloadKeys;
    bool _isUnloading = false;
};

}  // namespace QX::Framework
