/*
 * Implements the whole `ISDK` interface without any native code, for iOS, the desktops and the
 * browser. `FixedSDK` holds the shared answers, and its two subclasses supply the three constants
 * that differ, which it reads through `Self` at compile time. Requests such as login, payment or
 * sharing end in their empty bodies. The one piece of changing state is the flag behind
 * `GetIsCheck` and `SetInCheck`. `SDKMgr` creates one of the subclasses and uses `GetIsDebug` to
 * choose the update server.
 */
#pragma once

#include "platform/isdk.h"
#include "runtime/loop/application.h"
#include "script/override.h"

namespace QX::Framework {

/// What a platform does where it has no native layer: it answers fixed values, keeps the store-review flag and
/// ignores requests.
template <class Self>
class FixedSDK : public ISDK {
public:
    // Nothing to prepare: no answer below depends on this call.
    void SDKInit() override { OVERRIDABLE(SDKInit); }
    // The names are not kept, so this layer never sends a native message. A caller must not wait
    // for an answer to a request made here.
    void SetSDKCallBack(const std::string& callbackObjName, const std::string& methodName) override {
        OVERRIDABLE(SetSDKCallBack, callbackObjName, methodName);
    }
    bool GetLogState() override {
        OVERRIDABLE(GetLogState);
        return true;
    }
    int GetEnvironment() override {
        OVERRIDABLE(GetEnvironment);
        // The same for both subclasses, and not tied to `Self::environment`, which `GetIsDebug`
        // returns.
        return 3;
    }
    std::string GetMachineCode() override {
        OVERRIDABLE(GetMachineCode);
        // A constant of the subclass, so it is equal on every device and cannot tell two of them
        // apart.
        return Self::machineCode;
    }
    std::string GetUuid() override {
        OVERRIDABLE(GetUuid);
        return "";
    }
    std::string GetTotalMemory() override {
        OVERRIDABLE(GetTotalMemory);
        // 5 × 1024³ bytes, or 5 GiB. This is above 4294967295, so a caller that parses it needs a
        // 64-bit integer.
        return "5368709120";
    }
    bool GetIsShowLog() override {
        OVERRIDABLE(GetIsShowLog);
        return true;
    }
    // The key is not looked at; every entry gets the same answer.
    std::string GetMetaDataSdk(const std::string& meta) override {
        OVERRIDABLE(GetMetaDataSdk, meta);
        return "";
    }
    bool GetCheckUpdate() override {
        OVERRIDABLE(GetCheckUpdate);
        // On iOS `SDKMgr::InitChannelData` copies this into the shell's update switch, so `true`
        // here would turn the check on there. For `WindowsAPI` that step is not taken.
        return false;
    }
    int GetIsDebug() override {
        OVERRIDABLE(GetIsDebug);
        // 1 for `IosAPI` and 2 for `WindowsAPI`. `SDKMgr::InitChannelData` takes the test server
        // for both values; a 3 would select the production one.
        return Self::environment;
    }
    bool GetIsCheck() override {
        OVERRIDABLE(GetIsCheck);
        return ischeck_;
    }
    void SetInCheck(bool ischeck) override {
        OVERRIDABLE(SetInCheck, ischeck);
        // Kept in this object only and not saved, so a new instance starts from `false` again.
        ischeck_ = ischeck;
    }
    std::string GetGameVersion() override {
        OVERRIDABLE(GetGameVersion);
        // Independent of the version code below: a change to one does not carry over to the other.
        return "1.0.0";
    }
    int GetGameVersionCode() override {
        OVERRIDABLE(GetGameVersionCode);
        return 1;
    }
    // Neither value is stored, so `GetHostSourceGameID` does not reflect it.
    void SetGameID(int nGameID, const std::string& channel) override { OVERRIDABLE(SetGameID, nGameID, channel); }
    std::string GetHostSourceGameID() override {
        OVERRIDABLE(GetHostSourceGameID);
        return "";
    }
    void SDK_LianDongWXPay(const std::string& data, const std::string& origin_id, int apptype) override {
        OVERRIDABLE(SDK_LianDongWXPay, data, origin_id, apptype);
    }
    std::string SDK_getZxidAid() override {
        OVERRIDABLE(SDK_getZxidAid);
        return "";
    }
    std::string SDK_getZxidZid() override {
        OVERRIDABLE(SDK_getZxidZid);
        return "";
    }
    bool GetIsPlimbo() override {
        OVERRIDABLE(GetIsPlimbo);
        return false;
    }
    void InitWeChatKey(const std::string& wxappid, const std::string& wxappsecret) override {
        OVERRIDABLE(InitWeChatKey, wxappid, wxappsecret);
    }
    bool IsWxInstall() override {
        OVERRIDABLE(IsWxInstall);
        // Answered without asking the device. It says nothing about whether `WX_Pay` or
        // `SDK_LoginWithWeixin` does anything, and here both are empty.
        return true;
    }
    bool IsZFBInstall() override {
        OVERRIDABLE(IsZFBInstall);
        return true;
    }
    // No payment starts and no result is reported, here or in `WX_Pay`.
    void Ali_Pay(const std::string& orderResult) override { OVERRIDABLE(Ali_Pay, orderResult); }
    void WX_Pay(const std::string& appId, const std::string& partnerid, const std::string& prepayid,
                const std::string& timeStamp, const std::string& nonceStr, const std::string& packageValue,
                const std::string& sign) override {
        OVERRIDABLE(WX_Pay, appId, partnerid, prepayid, timeStamp, nonceStr, packageValue, sign);
    }
    void SDK_SetUserInfo(uint32_t nUserID) override { OVERRIDABLE(SDK_SetUserInfo, nUserID); }
    void SDK_eventTriggerWithId(const std::string& pageName, const std::string& eventId,
                                const std::string& jsonstr) override {
        OVERRIDABLE(SDK_eventTriggerWithId, pageName, eventId, jsonstr);
    }
    void fastLogin() override { OVERRIDABLE(fastLogin); }
    void SDK_LoginWithWeixin() override { OVERRIDABLE(SDK_LoginWithWeixin); }
    // The address is not opened, in contrast to `SDK_OpenH5Game`.
    void SDK_OpenCommonWebView(const std::string& Url, const std::string& paramType, int changeScreen,
                               const std::string& postDate, const std::string& contantData) override {
        OVERRIDABLE(SDK_OpenCommonWebView, Url, paramType, changeScreen, postDate, contantData);
    }
    void SDK_BuglyAgentOpen() override { OVERRIDABLE(SDK_BuglyAgentOpen); }
    void SDK_SetQXPermissionConfig(const std::string& Jsonstr) override {
        OVERRIDABLE(SDK_SetQXPermissionConfig, Jsonstr);
    }
    // Shares its name with the overload above, also in `OVERRIDABLE`; only the arguments, five
    // texts against one, tell the two apart.
    void SDK_SetQXPermissionConfig(const std::string& title, const std::string& details1, const std::string& details2,
                                   const std::string& details3, const std::string& details4) override {
        OVERRIDABLE(SDK_SetQXPermissionConfig, title, details1, details2, details3, details4);
    }
    void SDK_SetQXPermissionConfigQuDao(const std::string& title, const std::string& details1,
                                        const std::string& details2, const std::string& details3,
                                        const std::string& details4, const std::string& details5) override {
        OVERRIDABLE(SDK_SetQXPermissionConfigQuDao, title, details1, details2, details3, details4, details5);
    }
    void SDK_AutoRequestPermission() override { OVERRIDABLE(SDK_AutoRequestPermission); }
    void SDK_RequestStoragePermission() override { OVERRIDABLE(SDK_RequestStoragePermission); }
    void SDK_ScanFile(const std::vector<std::string>& filePath) override { OVERRIDABLE(SDK_ScanFile, filePath); }
    void SDK_ShowPermissionSetView(const std::string& permision) override {
        OVERRIDABLE(SDK_ShowPermissionSetView, permision);
    }
    std::string SDK_CheckAllPermissionState() override {
        OVERRIDABLE(SDK_CheckAllPermissionState);
        return "";
    }
    void SDK_eventPagerOpen(int type) override { OVERRIDABLE(SDK_eventPagerOpen, type); }
    void SDK_SwtchWXOauth() override { OVERRIDABLE(SDK_SwtchWXOauth); }
    void SDK_GetClickCopy(const std::string& szCopy) override { OVERRIDABLE(SDK_GetClickCopy, szCopy); }
    void SDK_ShareText(int platform, const std::string& text) override { OVERRIDABLE(SDK_ShareText, platform, text); }
    bool SDK_load_advertisement(const std::string& pos_id) override {
        OVERRIDABLE(SDK_load_advertisement, pos_id);
        // Reports that nothing was loaded, which fits the empty `SDK_play_advertisement`.
        return false;
    }
    void SDK_play_advertisement() override { OVERRIDABLE(SDK_play_advertisement); }
    void SDK_OpenH5Game(const std::string& url, bool isPortrait, const std::string& userData,
                        const std::string& tag) override {
        OVERRIDABLE(SDK_OpenH5Game, url, isPortrait, userData, tag);
        // Only the address is used; orientation, user data and tag are dropped. `WindowsAPI` hands
        // it to the system to open, `IosAPI` does nothing.
        if (Self::opensWebGames) runtime::Application::OpenURL(url);
    }
    void SDK_ReportBugly(const std::string& msg) override { OVERRIDABLE(SDK_ReportBugly, msg); }
    void SDK_SetBuglyId(const std::string& id) override { OVERRIDABLE(SDK_SetBuglyId, id); }
    std::string SDK_GetAdChannel() override {
        OVERRIDABLE(SDK_GetAdChannel);
        return "office";
    }
    void SDK_setJGAppKey(const std::string& jAppKey) override { OVERRIDABLE(SDK_setJGAppKey, jAppKey); }

private:
    // The answer of `GetIsCheck` until `SetInCheck` is first called.
    bool ischeck_ = false;
};

// A subclass passes itself as `Self` and must define the three constants below. They have to be
// public, as the base is not a friend, and a missing one stops the build.
class IosAPI final : public FixedSDK<IosAPI> {
public:
    static constexpr const char* machineCode = "654321";
    // Debug, in the terms of `ISDK::GetIsDebug`.
    static constexpr int environment = 1;
    static constexpr bool opensWebGames = false;

    IosAPI() { OVERRIDABLE_NEW(IosAPI); }
};

/// For every desktop and for the browser build.
class WindowsAPI final : public FixedSDK<WindowsAPI> {
public:
    static constexpr const char* machineCode = "ZD_gpwmqbnpqz72934";
    // Test, in the terms of `ISDK::GetIsDebug`.
    static constexpr int environment = 2;
    static constexpr bool opensWebGames = true;

    WindowsAPI() { OVERRIDABLE_NEW(WindowsAPI); }
};

}  // namespace QX::Framework
