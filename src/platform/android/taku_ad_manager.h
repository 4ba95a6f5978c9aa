#pragma once

#include <functional>
#include <optional>

#include "runtime/java/java.h"
#include "runtime/scene/component.h"

/// Shows rewarded videos through the Java layer, one request at a time. The layer answers by native messages, with
/// no time limit. A failing Java call of the request itself reaches its caller as a `JavaError`, and the request
/// stays pending; one in a step that an answer starts fails the pending request.
class TakuAdManager final : public runtime::Component {
public:
    static const runtime::Description description;

    TakuAdManager();
    static TakuAdManager& Instance();

    static void InitAndroid();
    void InitTakuSDK();
    void LoadRewardedVideoAd();
    bool IsRewardedVideoAdReady();
    /// Replaces the pending request. At most one of the callbacks runs, once; either may be null.
    void ShowRewardedVideoAd(const std::string& scenarioID, std::function<void()> onSuccess,
                             std::function<void()> onFail);
    /// Shows the video when it is ready, and has it loaded when it is not.
    void ContinueShowRewardedVideoAd();

    // The native messages.
    void HandleTakuInitSuccess();
    void HandleTakuInitFailed(const std::string& error);
    void HandleTakuInitWaitingPermission();
    void HandleRewardedVideoLoaded();
    void HandleRewardedVideoLoadFailed(const std::string& error);
    void HandleRewardedVideoRewarded();
    void HandleRewardedVideoNotReady();
    void HandleRewardedVideoLoadWaitingPermission();
    void OnAndroidLog(const std::string& logData);

    /// Runs once.
    std::function<void()> onTakuInitSuccess;
    std::function<void(const std::string&)> onTakuInitFailed;

private:
    void OnStart() override;

    static const runtime::JavaClass& AdClass();
    void ShowVideo();
    /// Ends the pending request before its callback runs, so that the callback can start another.
    void Conclude(std::function<void()> callback);
    /// Runs a step that an answer calls for. No caller is there to hear of a Java call in it that fails, so the
    /// failure ends the pending request, as a failed load does.
    void Answered(const std::function<void()>& step);

    static inline runtime::Ref<TakuAdManager> instance;
    static inline std::optional<runtime::JavaClass> takuAdManagerClass;

    /// Null before the first request.
    runtime::JavaValue curScenarioID;
    std::function<void()> currentSuccessCallback;
    std::function<void()> currentFailCallback;
    uint64_t requestCount_ = 0;
    bool isSDKInitialized = false;
};
