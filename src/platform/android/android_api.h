#pragma once

#include <functional>

#include "platform/fixed_sdk.h"

namespace QX::Framework {

/// The platform on Android: requests become static calls on the Java layer, and login results become JSON texts for
/// the scripts. A failing Java call is logged and gives a neutral answer. What is not listed here answers as on the
/// platforms without a native layer.
class AndroidAPI final : public FixedSDK<AndroidAPI> {
public:
    using Text = const std::string&;
    using LuaDelegate = std::function<void()>;

    static constexpr const char* TAG = "AndroidAPI---->";
    /// For when the layer cannot be asked.
    static constexpr const char* machineCode = "123456";
    static constexpr int environment = 3;
    static constexpr bool opensWebGames = false;

    AndroidAPI();

    /// Subscribes to the login results, once more on each call.
    void SDKInit() override;
    std::string GetMachineCode() override;
    std::string GetTotalMemory() override;
    bool GetIsShowLog() override;
    int GetGameVersionCode() override;
    void SetGameID(int nGameID, Text channel) override;
    void SDK_LianDongWXPay(Text data, Text origin_id, int apptype) override;
    bool GetIsPlimbo() override;
    void InitWeChatKey(Text wxappid, Text wxappsecret) override;
    bool IsWxInstall() override;
    void Ali_Pay(Text orderResult) override;
    void WX_Pay(Text appId, Text partnerid, Text prepayid, Text timeStamp, Text nonceStr, Text packageValue,
                Text sign) override;
    void fastLogin() override;
    void SDK_OpenCommonWebView(Text Url, Text paramType, int changeScreen, Text postDate, Text contantData) override;
    void SDK_ShowPermissionSetView(Text permision) override;
    void SDK_SwtchWXOauth() override;
    void SDK_GetClickCopy(Text szCopy) override;
    void SDK_ShareText(int platform, Text text) override;
    bool SDK_load_advertisement(Text pos_id) override;
    void SDK_play_advertisement() override;
    std::string SDK_GetAdChannel() override;

    // Beyond the interface, for the scripts.
    int CheckLebianUpdate();
    bool SDK_IsOpened();
    std::string SDK_GetElementString(Text szNmae);
    int SDK_GetElementInt(Text szNmae);
    std::string SDK_GetClickPaste();
    void SDK_ShareImage(int platform, Text thumbImagePath, Text imagePath);
    /// Here `imagePath` is the picture's bytes. Only they and the platform are passed on.
    void SDK_ShareImage(int platform, Text thumbImagePath, Text text, int fontSize, int paddingRight, int paddingBottom,
                        Text imagePath);
    void SDK_ShareWebLink(int platform, Text title, Text text, Text webLink, Text thumbImagePath);
    /// For these two, at most one of the callbacks runs, and either may be null.
    void SDK_RequestPermissions(std::function<void()> onSuccess, std::function<void(Text)> onFailed);
    void SDK_play_TakuAd(Text scenarioID, LuaDelegate sucCall, LuaDelegate failCall);
    std::string SDK_GetChannelPlatform();
    /// The outcome of these two reaches `SDKMgr::OnSDKReturn`.
    void SDK_LoginSdk();
    void SDK_LogoutSdk();
    void SDK_ExitSdk();
    void ForceExitGame();

    // These do nothing.
    int SDK_GetChannelId(int type);
    void SDK_InitSdk();
    void SDK_SetTokenDataToSdk(Text tokenData);
    void SDK_NotifySdkToHuaWeiPay(Text json_Data);
    void SDK_SubmitExtraData(int dataType);
    void SDK_KuaiShouPay(int buyType, Text orderId, int nAmount, int nGetgold, Text usrid, Text productName, Text sign,
                         Text ip, Text payNotifyUrl);
    void SDK_PaySdk(Text orderId, int amount, int getgold, Text usrid);

private:
    void OnLoginSuccess(Text openId);
    void OnLoginFailed(Text error);
    void OnLoginCancel();
    void OnLogoutSuccess();
    void OnAgeLimit();
};

}  // namespace QX::Framework
