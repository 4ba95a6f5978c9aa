#pragma once

#include <deque>

#include "core/containers/arrange_dictionary.h"
#include "runtime/assets/asset_bundle.h"
#include "runtime/base/collections.h"
#include "runtime/scene/scene_object.h"

/// The resource loader of an older design, on "Main". Its creation clears every bundle cache, so that a run starts
/// without stale bundles, and on Windows its quitting brings the desktop hall back. The rest is for older scripts.
///
/// A fetch that fails is logged and ends its routine.
class ResLoadMgr final : public runtime::Component {
public:
    /// One line of the version list.
    struct FileMsg {
        FileMsg();
        FileMsg(std::string sName, std::string sMD5, float fSize);

        std::string sName;
        std::string sMD5;
        float fSize = 0;
    };
    using FileList = runtime::SharedDictionary<std::string, FileMsg>;
    using Template = std::shared_ptr<runtime::SceneObject>;
    using Script = std::shared_ptr<runtime::TextAsset>;

    static const runtime::Description description;
    static constexpr const char* TAG = "ResLoadMgr-> ";
    static constexpr int SW_SHOWRESTORE = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3;

    ResLoadMgr();
    /// Throws when "Main" has none.
    static ResLoadMgr& instance();

    void CheckDataPath();
    /// The limit of the download cache, in MiB.
    void SetMaxCache(int max);

    // The bulk load. Each step starts the next.
    /// Clears the download cache when the version list is not the one seen last.
    runtime::Routine CheckFileList();
    /// Queues every bundle that the bundle manifest lists.
    runtime::Routine CheckNeedLoadFile();
    void StartLoadAssets();
    void LoadGameAssets();
    runtime::Routine LoadAssets();
    /// Throws for a name that is there already or that leads out of the resource folder.
    void ParseVersionFile(const std::string& sContent, const FileList& dtyFile, std::string& sVersionName) const;

    // Scripts.
    /// The callback is not called after a failure.
    runtime::Routine GetLuaFile(std::string fileName, std::function<void(const Script&)> callback);
    /// From the bundle on a phone, from the file on Windows in the editor's script mode, and "" elsewhere.
    std::string LoadLua(const std::string& fileName);
    /// These two throw when their file cannot be had.
    std::string LoadLuaByAssetBundle(const std::string& fileName);
    std::string LoadLuaByFileStream(const std::string& fileName);
    /// Throws for an unknown name.
    std::string GetLuaUIFileName(const std::string& uiName) const;

    // Templates, by name. A getter gives null for one that is missing.
    void SaveGameObject(const std::vector<Template>& templates);
    void SaveGameObject(const Template& object);
    /// Does nothing.
    void LoadGameObj(const std::string& resName);
    runtime::Routine LoadGameObjByWWW(std::string resName);
    Template GetPrefab(const std::string& resName) const;
    Template GetPrefabUIFromResources(const std::string& resName);
    Template GetPrefabFromResources(const std::string& resName);

    /// In these two, a key that is there already is logged and keeps its value.
    template <class Key, class T>
    static void AddToDictionary(const Key& key, T value, std::map<Key, T>& dictionary, const std::string& sTag) {
        if (!dictionary.try_emplace(key, std::move(value)).second) ReportRepeated(runtime::ToValue(key), sTag);
    }
    template <class Key, class T>
    static void AddToArrangeDictionary(const Key& key, T value, ArrangeDictionary<Key, T>& dictionary,
                                       const std::string& sTag) {
        dictionary.ContainsKey(key) ? ReportRepeated(runtime::ToValue(key), sTag)
                                    : dictionary.Add(key, std::move(value));
    }

    /// From the name of an interface template to its script; the scripts fill it.
    static inline const auto s_luaUIFileNameDty = std::make_shared<runtime::Dictionary<std::string, std::string>>();

    int m_iResCount = 3;
    int m_iResLoadedCount = 0;
    /// Real seconds that the last bulk load took.
    float m_fTotalLoadTime = 0;

private:
    void OnCreate() override;
    void OnQuit() override;

    static void ReportRepeated(const runtime::Value& key, const std::string& sTag);
    static Template FromResources(const std::string& folder, const std::string& resName);

    static inline runtime::Ref<ResLoadMgr> instance_;
    static inline bool s_bExist = false;
    static inline std::map<std::string, Script> s_luaFileDty;
    static inline std::map<std::string, std::shared_ptr<runtime::AssetBundle>> s_assetBundles;
    static inline std::map<std::string, std::string> s_luaStringDty;
    static inline std::map<std::string, Template> s_gameobjResDty;

    int m_maxCache = 500;
    bool s_hasCheckFilePath = false;
    /// The address of the package's "assets" folder, with its "/".
    std::string m_sDataPath;
    std::string m_sManifestName;
    std::string m_sVersionFileName = "resversion.ver";
    std::deque<std::string> m_quSourcesName;
};
