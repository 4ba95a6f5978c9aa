#pragma once

#include "core/shell_host.h"
#include "runtime/base/console.h"
#include "startup/main_thread_queue.h"

class WebAssetBundleManager;

namespace QX::Framework {

/// Which server a development build talks to: the development server, or one of two test servers.
enum class GameServer { 开发服 = 0, 测试服1 = 1, 测试服2 = 2 };

}  // namespace QX::Framework

/// The start-up host on the persistent object "Main". It passes the consent gate, composes the managers, starts the
/// scripts once, and from then on forwards frames and application events to them.
class LuaMain final : public runtime::Component {
public:
    static const runtime::Description description;
    static constexpr const char* TAG = "LuaMain--->";
    static constexpr int MAX_LUA_EXECUTE_RETRY = 3;

    LuaMain();
    /// Makes "Main" and its host when there is none. Other threads go through `ShellHost`.
    static LuaMain& Instance();
    /// Unix time in whole seconds.
    static int64_t GetTimeStamp();
    /// Logs the time stamp followed by the label.
    static void LogTiming(const std::string& label);

    /// Consent is kept per application version.
    bool HasAgreedToPrivacy();
    void SavePrivacyAgreement();
    void ResetPrivacyAgreement();

    /// Starts the scripts, once, as soon as their bundles are in. A failed start is tried three times more.
    void BeginExecuteLua();
    /// The end of the start-up chain: starts the scripts now, or leaves that to the loader of their bundles.
    static void StartScriptsWhenLoaded();
    bool HasStartedScripts() const;
    /// The loader of the script bundles, which starts the scripts once it has been made. Null when none can be had,
    /// as when the singletons' root has been deactivated.
    static WebAssetBundleManager* ScriptBundles();

    /// Has the action run in a later frame; one crosses per frame. Throws before `Init`.
    void QueueMainThread(std::function<void()> action);
    /// How many waiting actions a frame runs: all for 0, none for less.
    void Optimize(int count);
    /// Frees unused assets over the next frames and, under memory pressure, collects the scripts' garbage.
    static void AsyncResourceCleanup();
    /// Switches the configuration to the partner edition.
    void SetPlimbhParams();

    QX::Framework::GameModel gameModel = QX::Framework::GameModel::Editor;
    QX::Framework::GameEnv gameEnv = QX::Framework::GameEnv::Low;
    bool isCheckUpdate = false;
    /// The consent panel.
    runtime::Ref<runtime::SceneObject> privacyPanelObj;
    /// From a lower-case bundle name to its low-resolution substitute; the scripts fill it.
    runtime::SharedDictionary<std::string, std::string> lowResFiles =
        std::make_shared<runtime::Dictionary<std::string, std::string>>();

    // For the scripts only.
    static inline bool isWebGL = true;
    QX::Framework::GameServer gameServer = QX::Framework::GameServer::开发服;
    bool usePrefab = true;
    bool showLogo = false;
    std::optional<std::string> path;

private:
    friend class LuaMainHost;

    void OnCreate() override;
    void OnFrame() override;
    void OnFixedStep() override;
    void OnPause(bool paused) override;
    void OnFocus(bool hasFocus) override;
    void OnDestroy() override;

    void ShowPrivacyPanel();
    void OnPrivacyAccepted();
    void OnPrivacyRefused();
    void Init();
    void StartScripts();
    void PromptWhileOffline();
    /// Uses up one retry; false when none is left. The announcement takes the delay, the count and the limit.
    bool ScheduleRetry(const char* announcement, int seconds);
    runtime::Routine DelayedExecuteLua();
    runtime::Routine DelayedExecuteLuaWithRetry(int seconds);
    runtime::Routine ResourceCleanupCoroutine();
    /// Receives the console's lines, for a script to override.
    void LogCallback(const std::string& logString, const std::string& stackTrace, runtime::LogKind type);

    static constexpr double gcInterval = 30;
    static inline double lastGCTime = 0;
    static inline bool isExist = false;
    static inline runtime::Ref<LuaMain> mInstance;
    /// Static, so that other threads never touch the component.
    static inline MainThreadQueue queue_;

    /// Real time of the last pause or loss of focus.
    double fTimePause = 0;
    int mQueueCount = 0;
    /// The user has acknowledged that the network is down.
    bool m_isNotReachable = false;
    bool m_isLuaExecuted = false;
    int m_luaExecuteRetryCount = 0;
};
