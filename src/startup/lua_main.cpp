#include "startup/lua_main.h"

#include <fmt/core.h>

#include "core/calls/game_loop.h"
#include "core/calls/icall.h"
#include "core/config/app_const.h"
#include "core/config/constant.h"
#include "core/logging/debugger.h"
#include "core/scene/object_extensions.h"
#include "core/time/time_sys.h"
#include "modules/game_types_mgr.h"
#include "modules/legacy/res_load_mgr.h"
#include "modules/web_asset_bundle_manager.h"
#include "net/ip/ip_help.h"
#include "net/web/web_control.h"
#include "platform/sdk_mgr.h"
#include "runtime/assets/resources.h"
#include "runtime/input/input.h"
#include "runtime/io/preferences.h"
#include "runtime/loop/application.h"
#include "runtime/loop/loop.h"
#include "runtime/loop/screen.h"
#include "runtime/loop/time.h"
#include "script/override.h"
#include "startup/load_resource.h"
#include "startup/screens/privacy_panel.h"
#include "startup/screens/ui_tips.h"
#include "startup/update/check_fix.h"
#include "startup/update/prompts.h"
#include "storage/settings/local_cache.h"

using namespace QX::Framework;
using runtime::Application;
using runtime::Console;
using runtime::Preferences;
using runtime::SceneObject;
using runtime::Screen;
using runtime::Time;

namespace {

constexpr double longAbsence = 15;
constexpr double longestBundleWait = 15;
constexpr size_t memoryPressure = 100 * 1024 * 1024;

void Log(const std::string& text) { Debugger::Log(LuaMain::TAG + text); }
void LogWarning(const std::string& text) { Debugger::LogWarning(LuaMain::TAG + text); }
void LogError(const std::string& text) { Debugger::LogError(LuaMain::TAG + text); }

std::string ConsentKey() { return "PrivacyAgreed_" + Application::identifier() + "_" + Application::version(); }

}  // namespace

const runtime::Description LuaMain::description = runtime::Describe<LuaMain, Component>("LuaMain")
                                                      .Field("gameServer", &LuaMain::gameServer)
                                                      .Field("gameModel", &LuaMain::gameModel)
                                                      .Field("gameEnv", &LuaMain::gameEnv)
                                                      .Field("isCheckUpdate", &LuaMain::isCheckUpdate)
                                                      .Field("usePrefab", &LuaMain::usePrefab)
                                                      .Field("showLogo", &LuaMain::showLogo)
                                                      .Field("privacyPanelObj", &LuaMain::privacyPanelObj)
                                                      .Field("path", &LuaMain::path)
                                                      .Field("lowResFiles", &LuaMain::lowResFiles);

LuaMain::LuaMain() { OVERRIDABLE_NEW(LuaMain); }

LuaMain& LuaMain::Instance() {
    OVERRIDABLE_STATIC(Instance);
    if (!mInstance) mInstance = &SceneObject::Create(ShellHost::objectName).AddComponent<LuaMain>();
    return *mInstance;
}

int64_t LuaMain::GetTimeStamp() {
    OVERRIDABLE_STATIC(GetTimeStamp);
    return Time::unixSeconds();
}

void LuaMain::LogTiming(const std::string& label) {
    OVERRIDABLE_STATIC(LogTiming, label);
    Debugger::Log(std::to_string(GetTimeStamp()) + label);
}

// Start-up.

void LuaMain::OnCreate() {
    OVERRIDABLE(OnCreate);
    Screen::fullScreen = true;
    Screen::fullScreenMode = runtime::FullScreenMode::BorderlessWindow;
    runtime::Analytics::enabled = false;
    runtime::Analytics::deviceStatsEnabled = false;
    runtime::Analytics::initializeOnStartup = false;
    runtime::Analytics::limitUserTracking = false;
    runtime::Analytics::performanceReporting = false;
    usePrefab = false;
    gameModel = GameModel::Remote;
    Application::targetFrameRate = 60;

    if (std::exchange(isExist, true)) return DropDuplicate(*this);
    mInstance = this;
    sceneObject().KeepAcrossScenes();

    if (!HasAgreedToPrivacy()) return ShowPrivacyPanel();
    Log("用户已同意隐私协议，直接初始化游戏");
    Init();
}

bool LuaMain::HasAgreedToPrivacy() {
    OVERRIDABLE(HasAgreedToPrivacy);
    return Preferences::GetInt(ConsentKey(), 0) == 1;
}

void LuaMain::SavePrivacyAgreement() {
    OVERRIDABLE(SavePrivacyAgreement);
    Preferences::SetInt(ConsentKey(), 1);
    Preferences::Save();
    Log("已保存隐私协议同意状态，键名：" + ConsentKey());
}

void LuaMain::ResetPrivacyAgreement() {
    OVERRIDABLE(ResetPrivacyAgreement);
    Preferences::DeleteKey(ConsentKey());
    Preferences::Save();
    Log("已重置隐私协议同意状态，键名：" + ConsentKey());
}

void LuaMain::ShowPrivacyPanel() {
    OVERRIDABLE(ShowPrivacyPanel);
    Log("显示隐私协议面板");
    if (!privacyPanelObj) {
        LogError("未找到隐私协议面板 PanelPrivacyConfirm，直接初始化游戏");
        return Init();
    }
    PrivacyPanel& panel = privacyPanelObj->GetOrAddComponent<PrivacyPanel>();
    panel.SetOnPrivacyAccepted([host = runtime::Ref(this)] { host->OnPrivacyAccepted(); });
    panel.SetOnPrivacyRefused([host = runtime::Ref(this)] { host->OnPrivacyRefused(); });
    panel.ShowPrivacyPanel();
}

void LuaMain::OnPrivacyAccepted() {
    OVERRIDABLE(OnPrivacyAccepted);
    Log("用户同意隐私协议，继续初始化游戏");
    SavePrivacyAgreement();
    Init();
}

void LuaMain::OnPrivacyRefused() {
    OVERRIDABLE(OnPrivacyRefused);
    Log("用户拒绝隐私协议，退出游戏");
    Application::Quit();
}

void LuaMain::Init() {
    OVERRIDABLE(Init);
    Debugger::SetLogLevel(Debugger::LogLevel_LOG);
    Debugger::logEnabled = true;
    ICall::Conf(std::make_unique<LCallInternal>());

    LogTiming(" Init1");

    sceneObject().AddComponent<IPHelp>();
    sceneObject().AddComponent<LoadResource>();
    LogTiming(" Init2");

    sceneObject().AddComponent<CellService>();
    sceneObject().AddComponent<ResLoadMgr>();
    sceneObject().AddComponent<LocalCacheLuaCtr>();
    LogTiming(" Init3");

    sceneObject().AddComponent<CheckFix>();
    if (SceneObject* logViewer = SceneObject::Find("Reporter")) logViewer->SetActive(false);
    Console::messageReceived().Add(
        [this](const std::string& text, const std::string& stackTrace, runtime::LogKind kind) {
            // Overrides run on the main thread only, and another thread could outlive this component.
            if (runtime::Loop::IsMainThread()) LogCallback(text, stackTrace, kind);
        },
        this);
    Application::runInBackground = true;
    Screen::sleepTimeout = Screen::neverSleep;
    Screen::fullScreen = false;
    queue_.Open();

    LogTiming(" LoadUIResoures");
    LoadResource::Instance().LoadUIResoures();
    CheckFix::Instance().BeginUnpackData();
}

void LuaMain::SetPlimbhParams() {
    OVERRIDABLE(SetPlimbhParams);
    const auto& partner = Settings::Current().partner;
    Constant::UpdateChannel = "";
    Constant::KIND_ID = 635;
    Constant::App_Secert = SDKMgr::Instance().SDKFramework().GetIsPlimbo() ? partner.editionSecret : partner.secret;
    Constant::APP_ID = 100067;
    Constant::ISINPLIMBO = true;
}

// Starting the scripts.

WebAssetBundleManager* LuaMain::ScriptBundles() {
    OVERRIDABLE_STATIC(ScriptBundles);
    try {
        return &WebAssetBundleManager::Instance();
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool LuaMain::HasStartedScripts() const {
    OVERRIDABLE(HasStartedScripts);
    return m_isLuaExecuted;
}

void LuaMain::StartScriptsWhenLoaded() {
    OVERRIDABLE_STATIC(StartScriptsWhenLoaded);
    if (WebAssetBundleManager::Instance().IsLuaBundlesLoaded()) Instance().BeginExecuteLua();
}

void LuaMain::BeginExecuteLua() {
    OVERRIDABLE(BeginExecuteLua);
    if (m_isLuaExecuted) return LogWarning("BeginExecuteLua 已经被调用过，忽略重复调用");
    Log("BeginExecuteLua - 开始检查执行条件");

    if (const WebAssetBundleManager* bundles = ScriptBundles(); !bundles) {
        LogError("WebAssetBundleManager.Instance 为空，无法执行Lua");
        if (ScheduleRetry("WebAssetBundleManager为空，{0}秒后重试 ({1}/{2})", 2)) return;
        LogError("达到最大重试次数，强制执行Lua");
    } else if (!bundles->IsLuaBundlesLoaded()) {
        LogWarning("AssetBundle尚未完全加载，延迟执行Lua");
        StartRoutine(DelayedExecuteLua());
        return;
    }

    m_isLuaExecuted = true;
    Log("BeginExecuteLua - 开始执行Lua");
    try {
        StartScripts();
    } catch (const std::exception& error) {
        LogError(std::string("BeginExecuteLua执行过程中发生异常: ") + error.what());
        LogError("异常堆栈: " + runtime::StackTraceOf(error));
        m_isLuaExecuted = false;
        if (!ScheduleRetry("执行异常，{0}秒后重试 ({1}/{2})", 3)) LogError("达到最大重试次数，游戏启动失败");
    }
}

void LuaMain::StartScripts() {
    OVERRIDABLE(StartScripts);
    // Whoever asked for the start, the scripts never see half an install.
    installer::Settle();
    WebControl::InitParam();
    XMLManager::Instance().ResetStartUpModules();
    LoadResource::Instance().LoadCodePatch();
    GameTypesMgr::SwitchGame(Constant::MainGameName, {});
}

bool LuaMain::ScheduleRetry(const char* announcement, int seconds) {
    OVERRIDABLE(ScheduleRetry, announcement, seconds);
    if (m_luaExecuteRetryCount >= MAX_LUA_EXECUTE_RETRY) return false;
    LogWarning(fmt::format(fmt::runtime(announcement), seconds, ++m_luaExecuteRetryCount, MAX_LUA_EXECUTE_RETRY));
    StartRoutine(DelayedExecuteLuaWithRetry(seconds));
    return true;
}

runtime::Routine LuaMain::DelayedExecuteLua() {
    OVERRIDABLE_ROUTINE(DelayedExecuteLua);
    const double start = Time::gameTime();
    Log("DelayedExecuteLua - 开始等待AssetBundle加载");
    while (true) {
        if (Time::gameTime() - start >= longestBundleWait) {
            LogError("AssetBundle加载超时，强制执行Lua");
            break;
        }
        if (const WebAssetBundleManager* bundles = ScriptBundles(); bundles && bundles->IsLuaBundlesLoaded()) {
            Log("AssetBundle已准备就绪，开始执行Lua");
            break;
        }
        co_await runtime::Seconds(0.2);
    }
    // After a time-out this tests the bundles again and starts a new wait: the scripts never start without them.
    BeginExecuteLua();
}

runtime::Routine LuaMain::DelayedExecuteLuaWithRetry(int seconds) {
    OVERRIDABLE_ROUTINE(DelayedExecuteLuaWithRetry, seconds);
    co_await runtime::Seconds(seconds);
    BeginExecuteLua();
}

// Frames and application events.

void LuaMain::OnFrame() {
    OVERRIDABLE(OnFrame);
    try {
        if (GameLoop::_luaUpdate) GameLoop::_luaUpdate(Time::deltaTime(), Time::unscaledDeltaTime());
        GameLoop::onUpdate();
    } catch (const std::exception& error) {
        Debugger::LogError(error.what());
        throw;
    }
    TimeSys::Instance().Update();
    queue_.RunFrame(mQueueCount, [](const std::exception& error) { LogError(runtime::FullTextOf(error)); });
    if (!LoadResource::IsReadyAllData()) PromptWhileOffline();
}

void LuaMain::PromptWhileOffline() {
    OVERRIDABLE(PromptWhileOffline);
    UITips* box = UITips::Instance();
    if (!box) return;
    if (AppConst::IsNetworkReachable() || m_isNotReachable) return box->HideThisPanel();
    // The box keeps its prompt up by itself, and would log every repeat.
    if (box->isPending()) return box->sceneObject().SetActive(true);
    box->ShowSysMsg(prompts::networkDown, true,
                    [host = runtime::Ref(this)](bool isOK) { host->m_isNotReachable = isOK; });
}

void LuaMain::OnFixedStep() {
    OVERRIDABLE(OnFixedStep);
    if (GameLoop::_luaFixeUpdate) GameLoop::_luaFixeUpdate(Time::fixedDeltaTime());
    TimeSys::Instance().FixedUpdate();
}

void LuaMain::OnPause(bool paused) {
    OVERRIDABLE(OnPause, paused);
    QXEntry::Fire(GameLoop::luaOnApplicationPause, {paused});
    if (paused) fTimePause = Time::realTime();
}

void LuaMain::OnFocus(bool hasFocus) {
    OVERRIDABLE(OnFocus, hasFocus);
    if (hasFocus) runtime::Input::Reset();
    const bool away = hasFocus && Time::realTime() - fTimePause > longAbsence;
    if (!hasFocus) fTimePause = Time::realTime();
    QXEntry::Fire(GameLoop::luaOnApplicationFocus, {hasFocus, away});
}

void LuaMain::OnDestroy() {
    // Ahead of the slot: the listener must go whatever the scripts do, but not before they have taken their leave.
    const runtime::Finally unlisten([this] { Console::messageReceived().Remove(this); });
    OVERRIDABLE(OnDestroy);
    // A surplus host that destroys itself is not the end of the run.
    if (mInstance != this) return;
    const runtime::Finally clear([] { GameLoop::luaOnDestroy = GameLoop::luaStart = nullptr; });
    QXEntry::Fire(GameLoop::luaOnDestroy);
}

void LuaMain::LogCallback(const std::string& logString, const std::string& stackTrace, runtime::LogKind type) {
    OVERRIDABLE(LogCallback, logString, stackTrace, type);
}

void LuaMain::QueueMainThread(std::function<void()> action) {
    OVERRIDABLE(QueueMainThread, action);
    queue_.Push(std::move(action));
}

void LuaMain::Optimize(int count) {
    OVERRIDABLE(Optimize, count);
    mQueueCount = count;
}

void LuaMain::AsyncResourceCleanup() {
    OVERRIDABLE_STATIC(AsyncResourceCleanup);
    if (mInstance) mInstance->StartRoutine(mInstance->ResourceCleanupCoroutine());
}

runtime::Routine LuaMain::ResourceCleanupCoroutine() {
    OVERRIDABLE_ROUTINE(ResourceCleanupCoroutine);
    Console::Log("开始异步资源清理...");
    co_await runtime::NextFrame();
    runtime::Resources::UnloadUnusedAssets();
    Console::Log("未使用的资源已卸载");
    co_await runtime::NextFrame();

    if (Time::gameTime() - lastGCTime <= gcInterval) {
        Console::Log("GC调用间隔太短，跳过本次GC调用");
    } else if (Application::memoryInUse() > memoryPressure) {
        script::Environment::CollectAll();
        Application::TrimMemory();
        lastGCTime = Time::gameTime();
        Console::Log("GC调用完成");
    } else {
        Console::Log("内存压力较低，跳过GC调用");
    }
    co_await runtime::NextFrame();
    Console::Log("异步资源清理全部完成");
}
