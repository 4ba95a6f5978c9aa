/*
 * Carries a rewarded-video request through a chain of Java calls and the native messages that
 * answer them. ShowRewardedVideoAd stores the scenario and callbacks, initialises the SDK if that
 * is still to be done, and goes on to show a ready video or load one. A finished load leads to
 * ShowVideo, and a reward, a failure or a "not ready" message ends the request through Conclude.
 * The steps share one set of pending fields, so an answer applies to whichever request is pending
 * when it arrives.
 */
#include "platform/android/taku_ad_manager.h"

#include "platform/android/android_log.h"
#include "runtime/base/console.h"
#include "runtime/scene/scene_object.h"
#include "script/override.h"

using runtime::Console;

// The strings are the names by which messages reach the handlers, so they have to match what the
// Java layer sends.
const runtime::Description TakuAdManager::description =
    runtime::Describe<TakuAdManager, Component>("TakuAdManager")
        .Message("HandleTakuInitSuccess", &TakuAdManager::HandleTakuInitSuccess)
        .Message("HandleTakuInitFailed", &TakuAdManager::HandleTakuInitFailed)
        .Message("HandleTakuInitWaitingPermission", &TakuAdManager::HandleTakuInitWaitingPermission)
        .Message("HandleRewardedVideoLoaded", &TakuAdManager::HandleRewardedVideoLoaded)
        .Message("HandleRewardedVideoLoadFailed", &TakuAdManager::HandleRewardedVideoLoadFailed)
        .Message("HandleRewardedVideoRewarded", &TakuAdManager::HandleRewardedVideoRewarded)
        .Message("HandleRewardedVideoNotReady", &TakuAdManager::HandleRewardedVideoNotReady)
        .Message("HandleRewardedVideoLoadWaitingPermission", &TakuAdManager::HandleRewardedVideoLoadWaitingPermission)
        .Message("OnAndroidLog", &TakuAdManager::OnAndroidLog);

TakuAdManager::TakuAdManager() { OVERRIDABLE_NEW(TakuAdManager); }

TakuAdManager& TakuAdManager::Instance() {
    OVERRIDABLE_STATIC(Instance);
    if (instance) return *instance;
    instance = &runtime::SceneObject::Create("TakuAdManager").AddComponent<TakuAdManager>();
    instance->sceneObject().KeepAcrossScenes();
    Console::Log("触发TakuAdManager");
    return *instance;
}

// Registers a component that did not come from Instance(), such as one placed in a scene. If
// another is registered already, that one stays.
void TakuAdManager::OnStart() {
    OVERRIDABLE(OnStart);
    Console::Log("TakuAdManager: 游戏启动，设置单例实例");
    if (instance) return;
    instance = this;
    sceneObject().KeepAcrossScenes();
}

void TakuAdManager::InitAndroid() {
    OVERRIDABLE_STATIC(InitAndroid);
    // The class is bound on the first call and kept for later ones.
    if (!takuAdManagerClass) takuAdManagerClass.emplace("com.kolvar.tqvb.TakuAdManager");
}

const runtime::JavaClass& TakuAdManager::AdClass() {
    OVERRIDABLE_STATIC(AdClass);
    InitAndroid();
    // An override of InitAndroid may return without binding the class. Throwing a JavaError lets
    // callers treat that like any failing Java call.
    if (!takuAdManagerClass) throw runtime::JavaError("the Java ad class is not bound", "");
    return *takuAdManagerClass;
}

void TakuAdManager::InitTakuSDK() {
    OVERRIDABLE(InitTakuSDK);
    // The flag changes only when the success message arrives, so calls made before then each reach
    // the Java layer.
    if (isSDKInitialized) return Console::Log("TakuAdManager: SDK已经初始化，跳过重复初始化");
    Console::Log("初始化TakuSDK");
    AdClass().CallStatic("initTakuSDK");
}

void TakuAdManager::LoadRewardedVideoAd() {
    OVERRIDABLE(LoadRewardedVideoAd);
    AdClass().CallStatic("loadRewardedVideoAd");
}

bool TakuAdManager::IsRewardedVideoAdReady() {
    OVERRIDABLE(IsRewardedVideoAdReady);
    return AdClass().CallStatic<bool>("isRewardedVideoAdReady");
}

void TakuAdManager::ShowRewardedVideoAd(const std::string& scenarioID, std::function<void()> onSuccess,
                                        std::function<void()> onFail) {
    OVERRIDABLE(ShowRewardedVideoAd, scenarioID, onSuccess, onFail);
    Console::Log("当前显示的场景id: " + scenarioID);
    curScenarioID = scenarioID;
    currentSuccessCallback = std::move(onSuccess);
    currentFailCallback = std::move(onFail);
    // Tells HandleTakuInitFailed whether a new request began while it was running a callback.
    ++requestCount_;
    if (isSDKInitialized) return ContinueShowRewardedVideoAd();

    Console::Log("TakuAdManager: SDK未初始化，开始初始化");
    InitTakuSDK();
    // Nothing of the request is captured but `this`. If a newer request has replaced this one by
    // the time the SDK is ready, the newer scenario and callbacks are used.
    onTakuInitSuccess = [this] {
        Console::Log("TakuAdManager: SDK初始化成功，继续执行广告显示流程");
        ContinueShowRewardedVideoAd();
    };
    onTakuInitFailed = [this](const std::string& error) {
        Console::LogError("TakuAdManager: SDK初始化失败，无法显示广告: " + error);
        Conclude(currentFailCallback);
    };
}

void TakuAdManager::ContinueShowRewardedVideoAd() {
    OVERRIDABLE(ContinueShowRewardedVideoAd);
    if (IsRewardedVideoAdReady()) {
        Console::Log("激励视频已准备好，开始显示");
        return ShowVideo();
    }
    Console::Log("激励视频未准备好，开始异步加载流程");
    Console::Log("SDK已初始化，直接加载广告");
    // Returns without a video on screen. HandleRewardedVideoLoaded shows it once the load is done.
    LoadRewardedVideoAd();
}

void TakuAdManager::ShowVideo() {
    OVERRIDABLE(ShowVideo);
    AdClass().CallStatic("showRewardedVideoAd", curScenarioID);
}

// The callback is taken by value because callers pass the very members that are cleared here.
// Through a reference it would already be null when its turn came.
void TakuAdManager::Conclude(std::function<void()> callback) {
    OVERRIDABLE(Conclude, callback);
    currentSuccessCallback = nullptr;
    currentFailCallback = nullptr;
    if (callback) callback();
}

void TakuAdManager::Answered(const std::function<void()>& step) {
    OVERRIDABLE(Answered, step);
    try {
        step();
    } catch (const runtime::JavaError& error) {
        // Goes through the load-failure handler, so even a failing show call appears in the
        // console as a failed load.
        HandleRewardedVideoLoadFailed(error.what());
    }
}

void TakuAdManager::HandleTakuInitSuccess() {
    OVERRIDABLE(HandleTakuInitSuccess);
    Console::Log("TakuAdManager: SDK初始化成功");
    isSDKInitialized = true;
    // The slot is emptied before the call, so a second success message does not show another ad.
    if (const auto continuation = std::exchange(onTakuInitSuccess, nullptr)) Answered(continuation);
}

void TakuAdManager::HandleTakuInitFailed(const std::string& error) {
    OVERRIDABLE(HandleTakuInitFailed, error);
    Console::LogError("TakuAdManager: SDK初始化失败: " + error);
    // The continuation normally ends the request itself, and the fail callback may start another.
    // If the count was 4 and is 5 afterwards, the pending callbacks belong to request 5 and must
    // not be failed. If it is still 4, the last line ends a request that the continuation left
    // open, and does nothing when the callbacks are already null.
    const uint64_t failedRequest = requestCount_;
    // Works on a copy, since a request started inside the call assigns a new function to the
    // member while the old one is still running.
    if (const auto continuation = onTakuInitFailed) continuation(error);
    if (requestCount_ == failedRequest) Conclude(currentFailCallback);
}

// Only a notice: the request stays pending, and neither callback runs until a later message
// settles it.
void TakuAdManager::HandleTakuInitWaitingPermission() {
    OVERRIDABLE(HandleTakuInitWaitingPermission);
    Console::Log("TakuAdManager: SDK等待权限申请");
}

void TakuAdManager::HandleRewardedVideoLoaded() {
    OVERRIDABLE(HandleRewardedVideoLoaded);
    Console::Log("TakuAdManager: 广告加载完成");
    Answered([this] { ShowVideo(); });
}

void TakuAdManager::HandleRewardedVideoLoadFailed(const std::string& error) {
    OVERRIDABLE(HandleRewardedVideoLoadFailed, error);
    Console::LogError("TakuAdManager: 广告加载失败: " + error);
    Conclude(currentFailCallback);
}

// Ends the request as a success. Messages that arrive afterwards find both callbacks null, so
// neither can run a second time.
void TakuAdManager::HandleRewardedVideoRewarded() {
    OVERRIDABLE(HandleRewardedVideoRewarded);
    Console::Log("TakuAdManager: 广告奖励发放");
    if (currentSuccessCallback) Console::Log("TakuAdManager: 调用成功回调");
    Conclude(currentSuccessCallback);
}

void TakuAdManager::HandleRewardedVideoNotReady() {
    OVERRIDABLE(HandleRewardedVideoNotReady);
    Console::LogWarning("TakuAdManager: 广告未准备好");
    if (currentFailCallback) Console::Log("TakuAdManager: 调用失败回调");
    Conclude(currentFailCallback);
}

// Like the wait during initialisation, this leaves the request pending.
void TakuAdManager::HandleRewardedVideoLoadWaitingPermission() {
    OVERRIDABLE(HandleRewardedVideoLoadWaitingPermission);
    Console::Log("TakuAdManager: 广告加载等待权限申请");
}

void TakuAdManager::OnAndroidLog(const std::string& logData) {
    OVERRIDABLE(OnAndroidLog, logData);
    RelayAndroidLog(logData);
}
