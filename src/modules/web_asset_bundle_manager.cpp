/*
 * Fetches script bundles by web request, keeps them in a list and looks up script sources in them
 * by path. OnStart empties the caches and then starts two loads, each of which cuts the payload
 * from the reply and makes a bundle of it. The load that brings the list to two bundles sets the
 * loaded flag and has ShellHost begin with the scripts. GetLuaScript then tries several spellings
 * of a path in each bundle, in the order in which the loads finished.
 */
#include "modules/web_asset_bundle_manager.h"

#include <algorithm>

#include "core/config/constant.h"
#include "core/config/game_path.h"
#include "core/logging/debugger.h"
#include "core/shell_host.h"
#include "runtime/assets/bundle_cache.h"
#include "runtime/base/strings.h"
#include "runtime/io/web_request.h"
#include "script/override.h"
#include "storage/files/file_utils.h"
#include "storage/files/resource_file.h"

using runtime::AssetBundle;
using runtime::Contains;
using runtime::ReplaceAll;

namespace {

/// The folder under which the bundle build saw the scripts.
const std::string buildFolder = "assets/temp/635/android/";

/// The asset names that a lower-case script path may have, in the order to try them.
std::vector<std::string> CandidatesFor(const std::string& path) {
    std::vector<std::string> names;
    // For the login scene its usual places come first, whatever folder the path names.
    if (Contains(path, "loginscene")) {
        for (const std::string& folder : {std::string(), buildFolder}) {
            names.push_back(folder + "tovrel/scenes/loginscene.lua");
            names.push_back(folder + "tovrel/scenes/loginscene.lua.txt");
        }
    }
    for (const std::string& folder : {std::string(), buildFolder}) {
        names.push_back(folder + path);
        // One of these two repeats the path and the other switches the ending: "hall/main.lua" is
        // tried as it is and then as "hall/main.lua.txt", first bare and then under the build
        // folder.
        names.push_back(folder + ReplaceAll(path, ".lua.txt", ".lua"));
        names.push_back(folder + ReplaceAll(path, ".lua", ".lua.txt"));
    }
    names.push_back(ReplaceAll(path, "/", "\\"));
    names.push_back(ReplaceAll(path, "\\", "/"));
    return names;
}

bool OpensAsLoginScene(const std::string& source) {
    std::vector<std::string> lines = runtime::Split(source, "\n");
    // Cuts a long source to its first five lines and pads a short one with empty lines, which
    // cannot match.
    lines.resize(5);
    return std::ranges::any_of(lines, [](const std::string& line) { return Contains(line, "LoginScene"); });
}

/// A copy of exactly the payload, since both loads share the buffer that it is cut from.
std::string PayloadOf(const std::string& file) {
    // Without this test the unsigned subtraction below would wrap for a short file, and the cut
    // would keep the whole buffer.
    if (file.size() < resource_file::headerSize) return "";
    return FileUtils::WebFileDecryptReturnByte(file).substr(0, file.size() - resource_file::headerSize);
}

}  // namespace

const runtime::Description WebAssetBundleManager::description =
    runtime::Describe<WebAssetBundleManager, Component>("WebAssetBundleManager");

// Whole, so that each member of the base has its slot under this class, called or not.
template class Engine::ComponentSingleton<WebAssetBundleManager>;

WebAssetBundleManager::WebAssetBundleManager() { OVERRIDABLE_NEW(WebAssetBundleManager); }

void WebAssetBundleManager::OnStart() {
    OVERRIDABLE(OnStart);
    Debugger::Log("WebAssetBundleManager: 强制清理所有缓存");
    // All clearing comes before the loads start, since later it would throw away the bundles that
    // they add.
    runtime::BundleCache::Clear();
    AssetBundle::UnloadAll(true);
    ClearLuaBundleCache();
    StartRoutine(LoadLuaBundle("Hall", nullptr));
    StartRoutine(LoadLuaBundle(Constant::MainGameName, nullptr));
}

bool WebAssetBundleManager::IsLuaBundlesLoaded() const {
    OVERRIDABLE(IsLuaBundlesLoaded);
    return isLuaBundlesLoaded;
}

void WebAssetBundleManager::ClearLuaBundleCache() {
    OVERRIDABLE(ClearLuaBundleCache);
    Debugger::Log("WebAssetBundleManager: 清理Lua Bundle缓存");
    // The list is emptied before the first unload, so code that looks at it meanwhile finds no
    // bundle that is about to go.
    for (const auto& bundle : std::exchange(luaBundleList, {})) bundle->Unload(true);
    luabundle = nullptr;
    isLuaBundlesLoaded = false;
}

// The parameters are taken by value because the routine outlives the call that starts it, and
// references could dangle after the first wait.
runtime::Routine WebAssetBundleManager::LoadLuaBundle(std::string modeName, std::function<void()> callback) {
    OVERRIDABLE_ROUTINE(LoadLuaBundle, modeName, callback);
    // The mode "Hall" gives a file name of "lua_hall" and the bundle suffix.
    const std::string path = QX::Framework::GamePath::GetStreamAssetPath(modeName, true) + "lua_" +
                             runtime::ToLower(modeName) + AssetBundle::suffix;
    runtime::WebRequest request(path);
    request.SetTimeout(20);
    co_await request.Send();

    std::shared_ptr<AssetBundle> bundle;
    if (request.succeeded()) {
        bundle = co_await AssetBundle::LoadFromMemoryAsync(PayloadOf(request.data()), path);
        if (!bundle) Debugger::LogError("WebAssetBundleManager: AssetBundle创建失败: " + modeName);
    } else {
        Debugger::LogError("WebAssetBundleManager: Lua Bundle加载失败: " + path);
        Debugger::LogError("错误信息: " + request.error());
    }

    if (bundle) luaBundleList.push_back(bundle);
    // Counts the bundles that arrived, not the attempts. After the first the size is 1 and nothing
    // starts; the second makes it 2. If one of the two loads fails, the flag stays false.
    if (bundle && luaBundleList.size() > 1) {
        // Set before the scripts begin, so that they already see it as true.
        isLuaBundlesLoaded = true;
        Debugger::Log("WebAssetBundleManager: 所有Lua Bundle加载完成");
        ShellHost::Get().BeginExecuteLua();
    }
    // Also runs after a failure, so it tells the caller only that the attempt is over.
    if (callback) callback();
}

std::optional<std::string> WebAssetBundleManager::GetLuaScript(const std::string& path) {
    OVERRIDABLE(GetLuaScript, path);
    if (luaBundleList.empty()) {
        Debugger::LogWarning("WebAssetBundleManager: luaBundleList为空");
        return std::nullopt;
    }
    // The candidate names and the tests below are in lower case, so the path must be too.
    const std::string wanted = runtime::ToLower(path);
    const bool isLoginScene = Contains(wanted, "loginscene");
    const std::vector<std::string> candidates = CandidatesFor(wanted);
    // Goes through a copy, so that a change to the list during a load cannot invalidate the loop.
    // A bundle may then be gone when its turn comes, hence the test below.
    for (const auto& bundle : std::vector(luaBundleList)) {
        if (bundle->IsDestroyed()) continue;
        for (const std::string& candidate : candidates) {
            luabundle = bundle->Load<runtime::TextAsset>(candidate);
            // A login scene must also name itself in its opening lines; otherwise the search goes
            // on with the next candidate.
            if (luabundle && (!isLoginScene || OpensAsLoginScene(luabundle->bytes()))) return luabundle->bytes();
        }
        // Reported for each bundle without a match, so the warning may appear although a later
        // bundle has the script. Other paths miss silently.
        if (isLoginScene || Contains(wanted, "tovrel"))
            Debugger::LogWarning("WebAssetBundleManager: 无法找到Lua脚本: " + wanted);
    }
    return std::nullopt;
}
