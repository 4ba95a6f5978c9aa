#include "modules/legacy/res_load_mgr.h"

#include <cstdlib>

#include <fmt/core.h>

#include "core/logging/debugger.h"
#include "core/scene/object_extensions.h"
#include "core/shell_host.h"
#include "core/text/lines.h"
#include "modules/bundles/asset_bundle_manager.h"
#include "runtime/assets/bundle_cache.h"
#include "runtime/assets/data_asset.h"
#include "runtime/assets/resources.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "runtime/io/local_address.h"
#include "runtime/io/web_request.h"
#include "runtime/loop/application.h"
#include "runtime/loop/desktop.h"
#include "runtime/loop/time.h"
#include "script/override.h"
#include "storage/settings/local_cache.h"

using namespace runtime;

namespace {

void Log(const std::string& text) { Debugger::Log(ResLoadMgr::TAG + text); }
void LogError(const std::string& text) { Debugger::LogError(ResLoadMgr::TAG + text); }

/// Through the download cache. A name that would leave the folder fails like a missing file.
Task<BundleCache::Result> FetchBundle(std::string folder, std::string name) {
    if (files::StaysInside(name)) co_return co_await BundleCache::Load(files::JoinUnder(folder, name), 0);
    co_return BundleCache::Result{nullptr, "'" + name + "' is not a name inside " + folder};
}

/// Null when the main asset is of another class. The bundle is unloaded.
template <class T>
std::shared_ptr<T> TakeMainAsset(AssetBundle& bundle) {
    const std::shared_ptr<T> asset = std::dynamic_pointer_cast<T>(bundle.LoadFirst());
    bundle.Unload(false);
    return asset;
}

}  // namespace

const Description ResLoadMgr::description =
    Describe<ResLoadMgr, Component>("ResLoadMgr").Message("LoadGameAssets", &ResLoadMgr::LoadGameAssets);

ResLoadMgr::FileMsg::FileMsg() { OVERRIDABLE_NEW(FileMsg); }

ResLoadMgr::FileMsg::FileMsg(std::string sName_, std::string sMD5_, float fSize_)
    : sName(std::move(sName_)), sMD5(std::move(sMD5_)), fSize(fSize_) {
    OVERRIDABLE_NEW(FileMsg, sName, sMD5, fSize);
}

ResLoadMgr::ResLoadMgr() { OVERRIDABLE_NEW(ResLoadMgr); }

ResLoadMgr& ResLoadMgr::instance() {
    OVERRIDABLE_STATIC(instance);
    if (!instance_) instance_ = ShellHost::sceneObject().GetComponent<ResLoadMgr>();
    instance_->CheckDataPath();
    return *instance_;
}

void ResLoadMgr::OnCreate() {
    OVERRIDABLE(OnCreate);
    if (std::exchange(s_bExist, true)) return DropDuplicate(*this);
    sceneObject().KeepAcrossScenes();
    instance_ = this;
    SetMaxCache(m_maxCache);
    CheckDataPath();
    m_iResLoadedCount = 0;
    Log("强制清除缓存，确保加载最新资源");
    BundleCache::Clear();
    Log("清理AssetBundle缓存");
    AssetBundle::UnloadAll(true);
    QX::Framework::AssetBundleManager::ClearGlobalBundles();
    s_luaFileDty.clear();
}

void ResLoadMgr::OnQuit() {
    OVERRIDABLE(OnQuit);
    if (Application::platform() == Platform::Windows) Desktop::ShowWindowOfClass("x5tGameCourt", SW_SHOWRESTORE);
}

void ResLoadMgr::CheckDataPath() {
    OVERRIDABLE(CheckDataPath);
    if (std::exchange(s_hasCheckFilePath, true)) return;
    Log("Android");
    m_sDataPath = Application::streamingFolder() + "/";
    m_sManifestName = "AResForAndroid";
}

void ResLoadMgr::SetMaxCache(int max) {
    OVERRIDABLE(SetMaxCache, max);
    BundleCache::limit = int64_t{max} * (1 << 20);
}

void ResLoadMgr::ReportRepeated(const Value& key, const std::string& sTag) {
    OVERRIDABLE_STATIC(ReportRepeated, key, sTag);
    LogError("Error Exist keyName in " + sTag + ":" + key.ToText());
}

// The bulk load.

Routine ResLoadMgr::CheckFileList() {
    OVERRIDABLE_ROUTINE(CheckFileList);
    co_await Seconds(0.1);
    const std::string local = LocalCacheCtr::instance->ReadFile(LocalCacheCtr::EmFileType::ResVersion);
    Log("sLocalFileNames:" + local);
    WebRequest request(m_sDataPath + m_sVersionFileName);
    Log("sUrl:" + request.url());
    co_await request.Send();
    if (!request.succeeded()) co_return LogError(request.error());

    const auto listed = std::make_shared<FileList::element_type>();
    std::string versionName, list;
    ParseVersionFile(request.text(), listed, versionName);
    for (const auto& [name, file] : listed->entries) list += file.sName + "_" + file.sMD5 + ",";
    if (list == local) {
        Log("资源未更新");
    } else {
        Log("发现新文件，清除缓存");
        BundleCache::Clear();
        LocalCacheCtr::instance->SaveToFile(LocalCacheCtr::EmFileType::ResVersion, list);
    }
    StartRoutine(CheckNeedLoadFile());
}

void ResLoadMgr::ParseVersionFile(const std::string& sContent, const FileList& dtyFile,
                                  std::string& sVersionName) const {
    OVERRIDABLE(ParseVersionFile, sContent, dtyFile, std::ref(sVersionName));
    Log("sContent:" + sContent);
    const std::vector<std::string> lines = SplitLines(sContent);
    if (lines.empty()) return;
    sVersionName = lines.front();
    for (const std::string& line : std::span(lines).subspan(1)) {
        const std::vector<std::string> fields = Split(line, ",");
        if (fields.size() != 3) continue;
        const FileMsg file(fields[0], fields[2], std::strtof(fields[1].c_str(), nullptr));
        if (!files::StaysInside(file.sName))
            throw std::invalid_argument(m_sVersionFileName + ": '" + file.sName + "' leads out of its folder");
        if (!dtyFile->entries.try_emplace(file.sName, file).second)
            throw std::invalid_argument(m_sVersionFileName + ": '" + file.sName + "' is listed twice");
    }
}

Routine ResLoadMgr::CheckNeedLoadFile() {
    OVERRIDABLE_ROUTINE(CheckNeedLoadFile);
    WebRequest request(m_sDataPath + m_sManifestName);
    co_await request.Send();
    if (!request.succeeded()) co_return LogError(request.error());

    const std::shared_ptr<AssetBundle> bundle = AssetBundle::LoadFromMemory(request.TakeData(), m_sManifestName);
    const auto manifest = bundle ? bundle->Load<AssetBundleManifest>("AssetBundleManifest") : nullptr;
    if (bundle) bundle->Unload(false);
    if (!manifest) co_return LogError(m_sManifestName + " holds no AssetBundleManifest");
    m_quSourcesName.assign(manifest->bundles.begin(), manifest->bundles.end());
    m_iResCount = static_cast<int>(m_quSourcesName.size());
    Debugger::Log(fmt::format("需加载资源总数：{}", m_iResCount));
    StartLoadAssets();
}

void ResLoadMgr::StartLoadAssets() {
    OVERRIDABLE(StartLoadAssets);
    Invoke("LoadGameAssets", 0.3f);
}

void ResLoadMgr::LoadGameAssets() {
    OVERRIDABLE(LoadGameAssets);
    if (!m_quSourcesName.empty()) StartRoutine(LoadAssets());
}

Routine ResLoadMgr::LoadAssets() {
    OVERRIDABLE_ROUTINE(LoadAssets);
    const double start = Time::realTime();
    Debugger::Log(fmt::format("开始加载资源，总数量：{}", m_quSourcesName.size()));
    while (!m_quSourcesName.empty()) {
        const std::string name = m_quSourcesName.front();
        m_quSourcesName.pop_front();
        Log("LoadResName:" + name);
        const BundleCache::Result fetched = co_await FetchBundle(m_sDataPath, name);
        if (!fetched.bundle) {
            Debugger::LogError(fetched.error);
            break;
        }
        if (Contains(name, "prefabui_") || Contains(name, "prefab_"))
            SaveGameObject(fetched.bundle->LoadAll<SceneObject>());
        ++m_iResLoadedCount;
    }
    m_fTotalLoadTime = static_cast<float>(Time::realTime() - start);
    Debugger::Log(fmt::format("加载资源完毕，总耗时：{}", m_fTotalLoadTime));
}

// Scripts.

Routine ResLoadMgr::GetLuaFile(std::string fileName, std::function<void(const Script&)> callback) {
    OVERRIDABLE_ROUTINE(GetLuaFile, fileName, callback);
    if (!s_luaFileDty.contains(fileName)) {
        const BundleCache::Result fetched = co_await FetchBundle(m_sDataPath + "Lua/", fileName);
        if (!fetched.bundle) co_return Debugger::LogError("文件加载出错：path:" + fileName + "," + fetched.error);
        s_luaFileDty.try_emplace(fileName, TakeMainAsset<TextAsset>(*fetched.bundle));
    }
    if (callback) callback(Script(s_luaFileDty[fileName]));
}

std::string ResLoadMgr::LoadLua(const std::string& fileName) {
    OVERRIDABLE(LoadLua, fileName);
    if (const auto cached = s_luaStringDty.find(fileName); cached != s_luaStringDty.end()) return cached->second;
    const Platform platform = Application::platform();
    if (platform == Platform::Android || platform == Platform::IOS) return LoadLuaByAssetBundle(fileName);
    const bool inEditor = ShellHost::Get().gameModel() == QX::Framework::GameModel::Editor;
    return platform == Platform::Windows && inEditor ? LoadLuaByFileStream(fileName) : "";
}

std::string ResLoadMgr::LoadLuaByAssetBundle(const std::string& fileName) {
    OVERRIDABLE(LoadLuaByAssetBundle, fileName);
    const std::string bundleName = fileName + AssetBundle::suffix;
    std::shared_ptr<AssetBundle>& bundle = s_assetBundles[bundleName];
    if (!bundle || bundle->IsDestroyed())
        bundle = AssetBundle::LoadFromFile(files::JoinUnder(m_sDataPath + "Lua", bundleName));
    if (!bundle) throw std::runtime_error("cannot load the script bundle " + bundleName);

    const Script script = bundle->Load<TextAsset>(fileName + ".lua");
    if (!script) return "";
    s_luaStringDty.try_emplace(fileName, script->text());
    return script->text();
}

std::string ResLoadMgr::LoadLuaByFileStream(const std::string& fileName) {
    OVERRIDABLE(LoadLuaByFileStream, fileName);
    const std::string path =
        files::JoinUnder(local::PackageAddress(Application::package(), "Res/ScriptLua"), fileName + ".lua");
    const std::string text = local::Read(path);
    Debugger::Log("FilePath = " + path);
    s_luaStringDty.try_emplace(fileName, text);
    return text;
}

std::string ResLoadMgr::GetLuaUIFileName(const std::string& uiName) const {
    OVERRIDABLE(GetLuaUIFileName, uiName);
    const std::string name = ReplaceAll(uiName, "(Clone)", "");
    const Value file = s_luaUIFileNameDty->Get(name);
    if (file.IsNull()) throw std::runtime_error(TAG + ("Error in GetLuaUIFileName:no value,uiName:" + name));
    return file.ToText();
}

// Templates.

void ResLoadMgr::SaveGameObject(const std::vector<Template>& templates) {
    OVERRIDABLE(SaveGameObject, templates);
    for (const Template& object : templates) SaveGameObject(object);
}

void ResLoadMgr::SaveGameObject(const Template& object) {
    OVERRIDABLE(SaveGameObject, object);
    if (object) AddToDictionary(std::string(Trim(object->name())), object, s_gameobjResDty, "s_gameobjResDty");
}

void ResLoadMgr::LoadGameObj(const std::string& resName) { OVERRIDABLE(LoadGameObj, resName); }

Routine ResLoadMgr::LoadGameObjByWWW(std::string resName) {
    OVERRIDABLE_ROUTINE(LoadGameObjByWWW, resName);
    CheckDataPath();
    if (s_gameobjResDty.contains(resName)) co_return;
    const std::string file = resName + ".prefab";
    Debugger::Log("Path:" + m_sDataPath + file);
    const BundleCache::Result fetched = co_await FetchBundle(m_sDataPath, file);
    if (!fetched.bundle) co_return Debugger::LogError("资源加载出错：" + resName);
    s_gameobjResDty.try_emplace(resName, TakeMainAsset<SceneObject>(*fetched.bundle));
}

ResLoadMgr::Template ResLoadMgr::GetPrefab(const std::string& resName) const {
    OVERRIDABLE(GetPrefab, resName);
    const auto found = s_gameobjResDty.find(resName);
    return found == s_gameobjResDty.end() ? nullptr : found->second;
}

ResLoadMgr::Template ResLoadMgr::GetPrefabUIFromResources(const std::string& resName) {
    OVERRIDABLE(GetPrefabUIFromResources, resName);
    return FromResources("PrefabUI/", resName);
}

ResLoadMgr::Template ResLoadMgr::GetPrefabFromResources(const std::string& resName) {
    OVERRIDABLE(GetPrefabFromResources, resName);
    return FromResources("Prefab/", resName);
}

ResLoadMgr::Template ResLoadMgr::FromResources(const std::string& folder, const std::string& resName) {
    OVERRIDABLE_STATIC(FromResources, folder, resName);
    if (!s_gameobjResDty.contains(resName))
        s_gameobjResDty.emplace(resName, Resources::Load<SceneObject>(folder + resName));
    return s_gameobjResDty[resName];
}
