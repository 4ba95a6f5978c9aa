#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/base/object.h"

namespace QX::Framework {

/// The phone's platform layer, as the shell and the scripts reach it: `SDKMgr::Instance().SDKFramework()`.
class ISDK : public runtime::Object {
public:
    /// Called once, right after creation.
    virtual void SDKInit() = 0;
    /// Where a platform layer may send its answers as native messages.
    virtual void SetSDKCallBack(const std::string& callbackObjName, const std::string& methodName) = 0;
    virtual bool GetLogState() = 0;
    virtual int GetEnvironment() = 0;
    virtual std::string GetMachineCode() = 0;
    /// The device's unique id.
    virtual std::string GetUuid() = 0;
    /// In bytes, as decimal text.
    virtual std::string GetTotalMemory() = 0;
    virtual bool GetIsShowLog() = 0;
    /// An entry of the application's meta-data; "" when there is none.
    virtual std::string GetMetaDataSdk(const std::string& meta) = 0;
    virtual bool GetCheckUpdate() = 0;
    /// 1 for debug, 2 for test, anything else for production.
    virtual int GetIsDebug() = 0;
    /// The store-review flag.
    virtual bool GetIsCheck() = 0;
    virtual void SetInCheck(bool ischeck) = 0;
    virtual std::string GetGameVersion() = 0;
    virtual int GetGameVersionCode() = 0;
    virtual void SetGameID(int nGameID, const std::string& channel) = 0;
    virtual std::string GetHostSourceGameID() = 0;
    virtual void SDK_LianDongWXPay(const std::string& data, const std::string& origin_id, int apptype) = 0;
    virtual std::string SDK_getZxidAid() = 0;
    virtual std::string SDK_getZxidZid() = 0;
    /// Whether this is the partner edition.
    virtual bool GetIsPlimbo() = 0;
    virtual void InitWeChatKey(const std::string& wxappid, const std::string& wxappsecret) = 0;
    virtual bool IsWxInstall() = 0;
    /// Whether Alipay is installed.
    virtual bool IsZFBInstall() = 0;
    virtual void Ali_Pay(const std::string& orderResult) = 0;
    virtual void WX_Pay(const std::string& appId, const std::string& partnerid, const std::string& prepayid,
                        const std::string& timeStamp, const std::string& nonceStr, const std::string& packageValue,
                        const std::string& sign) = 0;
    virtual void SDK_SetUserInfo(uint32_t nUserID) = 0;
    virtual void SDK_eventTriggerWithId(const std::string& pageName, const std::string& eventId,
                                        const std::string& jsonstr) = 0;
    virtual void fastLogin() = 0;
    virtual void SDK_LoginWithWeixin() = 0;
    virtual void SDK_OpenCommonWebView(const std::string& Url, const std::string& paramType, int changeScreen,
                                       const std::string& postDate, const std::string& contantData) = 0;
    virtual void SDK_BuglyAgentOpen() = 0;
    /// The texts that explain why permissions are asked for.
    virtual void SDK_SetQXPermissionConfig(const std::string& Jsonstr) = 0;
    virtual void SDK_SetQXPermissionConfig(const std::string& title, const std::string& details1,
                                           const std::string& details2, const std::string& details3,
                                           const std::string& details4) = 0;
    virtual void SDK_SetQXPermissionConfigQuDao(const std::string& title, const std::string& details1,
                                                const std::string& details2, const std::string& details3,
                                                const std::string& details4, const std::string& details5) = 0;
    virtual void SDK_AutoRequestPermission() = 0;
    virtual void SDK_RequestStoragePermission() = 0;
    /// Has saved files indexed in the media gallery.
    virtual void SDK_ScanFile(const std::vector<std::string>& filePath) = 0;
    virtual void SDK_ShowPermissionSetView(const std::string& permision) = 0;
    virtual std::string SDK_CheckAllPermissionState() = 0;
    virtual void SDK_eventPagerOpen(int type) = 0;
    /// Drops the WeChat authorisation.
    virtual void SDK_SwtchWXOauth() = 0;
    /// Copies the text to the clipboard.
    virtual void SDK_GetClickCopy(const std::string& szCopy) = 0;
    virtual void SDK_ShareText(int platform, const std::string& text) = 0;
    virtual bool SDK_load_advertisement(const std::string& pos_id) = 0;
    virtual void SDK_play_advertisement() = 0;
    /// Opens a web game.
    virtual void SDK_OpenH5Game(const std::string& url, bool isPortrait, const std::string& userData,
                                const std::string& tag) = 0;
    virtual void SDK_ReportBugly(const std::string& msg) = 0;
    virtual void SDK_SetBuglyId(const std::string& id) = 0;
    virtual std::string SDK_GetAdChannel() = 0;
    virtual void SDK_setJGAppKey(const std::string& jAppKey) = 0;
};

}  // namespace QX::Framework
