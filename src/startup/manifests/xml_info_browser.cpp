// The browser build's half of `XmlInfo`: it has no installed files, and keeps what it fetches in memory.

#include <fmt/core.h>

#include "core/config/constant.h"
#include "core/config/game_path.h"
#include "core/logging/debugger.h"
#include "modules/web_asset_bundle_manager.h"
#include "net/web/web_request_mgr.h"
#include "runtime/base/strings.h"
#include "runtime/loop/time.h"
#include "script/override.h"
#include "startup/lua_main.h"
#include "startup/manifests/xml_manager.h"

namespace QX::Framework {
namespace {

using runtime::ReplaceAll;

// If each wait lasts exactly 2 seconds, check 15 comes 28 seconds in, so the checks run out before
// the time does. `longestWait` takes effect when the waits last longer than asked: the loop then
// ends with some checks unmade.
constexpr int mostChecks = 15;
constexpr int secondsBetweenChecks = 2;
constexpr double longestWait = 30;

/// One check, with its log lines.
bool AreBundlesIn(int check) {
    // A missing manager counts as "not loaded yet": it uses up one check, and the caller tries
    // again after the usual wait.
    const WebAssetBundleManager* bundles = LuaMain::ScriptBundles();
    if (!bundles) {
        Debugger::LogError("XMLManager: WebAssetBundleManager.Instance 为空");
        return false;
    }
    const bool loaded = bundles->IsLuaBundlesLoaded();
    Debugger::Log(
        fmt::format("XMLManager: AB包状态检查 (尝试 {}/{}): {}", check, mostChecks, loaded ? "True" : "False"));
    Debugger::Log(loaded ? "XMLManager: AB包加载完成，开始执行Lua"
                         : fmt::format("XMLManager: AB包未加载完成，等待 {} 秒后重试", secondsBetweenChecks));
    return loaded;
}

// Ends the same way whether the bundles are in, the time is up or the checks are spent, so
// whatever awaits it goes on regardless.
runtime::Routine AwaitBundles() {
    const double start = runtime::Time::gameTime();
    Debugger::Log("XMLManager: 开始检查AB包状态并准备执行Lua");
    for (int check = 1; check <= mostChecks; ++check) {
        if (runtime::Time::gameTime() - start > longestWait)
            co_return Debugger::LogWarning("XMLManager: AB包检查超时，强制执行Lua");
        if (AreBundlesIn(check)) co_return;
        co_await runtime::Seconds(secondsBetweenChecks);
    }
    Debugger::LogError(fmt::format("XMLManager: 达到最大重试次数 ({})，强制执行Lua", mostChecks));
}

// `action` is taken by value so that the routine's own frame holds it; a reference could be dead
// by the time the wait is over.
runtime::Routine AwaitBundlesThen(std::function<void()> action) {
    co_await AwaitBundles();
    action();
}

}  // namespace

FileList XmlInfo::GetAllFiles() {
    OVERRIDABLE(GetAllFiles);
    return allFiles;
}

void XmlInfo::loadWebXml(const std::string& module) {
    OVERRIDABLE(loadWebXml, module);
    // The callback holds a share of this object, which keeps it alive until the answer comes.
    WebRequestMgr::Instance().Get(GamePath::GetStreamAssetPath(module, true) + "webgl_logon.xml",
                                  [self = runtime::Share(*this)](runtime::WebRequest& request) {
                                      self->LoadXML(request.text());
                                      self->loadAllAssetBundle();
                                  });
}

void XmlInfo::loadAllAssetBundle() {
    OVERRIDABLE(loadAllAssetBundle);
    const FileList list = GetAllFiles();
    const int count = static_cast<int>(list->items.size());
    Debugger::Log("file count " + std::to_string(count));
    // An empty list gives -1, and `loadItem` then goes straight on to the scripts.
    loadItem(count - 1, list);
}

// Walks the list from `idx` down to 0 with one request at a time: the loop only looks for the next
// file to fetch, and the answer's callback calls this method again for the rest. The index is
// first cut to the list's present end, so index 4 in a list now 3 long goes on at 2.
void XmlInfo::loadItem(int idx, FileList list) {
    OVERRIDABLE(loadItem, idx, list);
    // The scripts may have shortened the list meanwhile.
    for (idx = std::min<int>(idx, std::ssize(list->items) - 1); idx >= 0; --idx) {
        const std::string url = runtime::Ref(list->items[idx].get())->urlPath;
        // Because the bytes are stored before the next step, an address listed twice is fetched
        // once.
        if (m_dicLuaByte.contains(url) || url.ends_with(runtime::AssetBundle::suffix)) continue;
        return WebRequestMgr::Instance().GetTextData(
            url, [self = runtime::Share(*this), url, idx, list](const std::string& bytes) {
                self->m_dicLuaByte[url] = bytes;
                self->loadItem(idx - 1, list);
            });
    }
    Debugger::Log("XMLManager: 所有文件加载完成，启动Lua执行检查");
    CheckAndExecuteLua();
}

void XmlInfo::loadLuaZip(const std::string& module) {
    OVERRIDABLE(loadLuaZip, module);
    WebRequestMgr::Instance().Get(GamePath::GetStreamAssetPath(module, true) + "ScriptLua.rar", nullptr);
}

std::optional<std::string> XmlInfo::GetABData(const std::string& filepath) {
    OVERRIDABLE(GetABData, filepath);
    // Brings the address to one form: `a\b//c` becomes `a/b//c`, then `a/b/c`. The second step
    // also shortens the slashes after `https:`, which the last one restores. The keys are the
    // `urlPath` values as listed, so a file is found only if it was listed in this form.
    const std::string url = ReplaceAll(ReplaceAll(ReplaceAll(filepath, "\\", "/"), "//", "/"), "https:/", "https://");
    if (m_dicLuaByte.contains(url)) return m_dicLuaByte.at(url);
    Debugger::LogError("file null " + url);
    return std::nullopt;
}

void XmlInfo::CheckAndExecuteLua() {
    OVERRIDABLE(CheckAndExecuteLua);
    if (LuaMain& host = LuaMain::Instance(); host.sceneObject().activeInHierarchy()) {
        host.StartRoutine(AwaitBundlesThen([self = runtime::Share(*this)] { self->ExecuteLuaAndResetCache(); }));
        return;
    }
    // Reached when the host object is inactive. The scripts then start at once, without waiting
    // for the bundles.
    Debugger::LogError("XMLManager: LuaMain.Instance() 为空，无法启动协程");
    ExecuteLuaAndResetCache();
}

void XmlInfo::ExecuteLuaAndResetCache() {
    OVERRIDABLE(ExecuteLuaAndResetCache);
    try {
        Debugger::Log("XMLManager: 开始执行Lua");
        // The scripts start before the reset, and if they throw, the reset is skipped. The error
        // ends in the log and does not reach the routine or the caller.
        LuaMain::Instance().BeginExecuteLua();
        Debugger::Log("XMLManager: 重置XML缓存");
        XMLManager::Instance().ResetStartUpModules();
        Debugger::Log("XMLManager: Lua执行和缓存重置完成");
    } catch (const std::exception& error) {
        Debugger::LogError(std::string("XMLManager: 执行Lua或重置缓存时发生错误: ") + error.what());
    }
}

}  // namespace QX::Framework
