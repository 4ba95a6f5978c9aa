#include "platform/android/android_api.h"

#include "core/config/settings.h"
#include "core/logging/debuger.h"
#include "core/logging/debugger.h"
#include "platform/android/permission_manager.h"
#include "platform/android/taku_ad_manager.h"
#include "platform/android/tap_tap_login_manager.h"
#include "platform/sdk_mgr.h"
#include "runtime/base/json.h"
#include "runtime/base/strings.h"
#include "storage/ciphers/base64.h"

namespace QX::Framework {
namespace {

using Engine::Debuger;
using runtime::FullTextOf;
using runtime::JavaClass;
using runtime::JavaError;
using Text = AndroidAPI::Text;

constexpr const char* mainActivity = "com.kolvar.tqvb.MainActivity";

void Log(Text line) { Debugger::Log(AndroidAPI::TAG + line); }
void LogError(Text line) { Debugger::LogError(AndroidAPI::TAG + line); }

/// An exception may quote an argument, so the secret is struck out.
void LogFailure(Text failure, const JavaError& error, Text secret = "") {
    const auto safe = [&](Text text) { return secret.empty() ? text : runtime::ReplaceAll(text, secret, "***"); };
    LogError(failure + safe(FullTextOf(error)));
    LogError("异常堆栈: " + safe(error.stackTrace()));
}

/// A receiver of static calls whose class a setting names. A call that fails, or finds none named, is logged.
class PlatformObject {
public:
    explicit PlatformObject(Text className) : className_(className) {}

    template <class... Arguments>
    void Call(Text method, const Arguments&... arguments) const {
        Attempt(method, [&](const JavaClass& type) { type.CallStatic(method, arguments...); });
    }
    template <class R, class... Arguments>
    R CallOr(R result, Text method, const Arguments&... arguments) const {
        Attempt(method, [&](const JavaClass& type) { result = type.CallStatic<R>(method, arguments...); });
        return result;
    }

private:
    void Attempt(Text method, const std::function<void(const JavaClass&)>& call) const {
        try {
            if (className_.empty()) throw JavaError("the platform object is not bound", "");
            call(JavaClass(className_));
        } catch (const JavaError& error) {
            LogError(method + " Exception:" + FullTextOf(error));
        }
    }

    Text className_;
};

const PlatformObject javaObj(Settings::Current().android.sdkObject);
const PlatformObject javaObj_Main(Settings::Current().android.mainObject);

JavaClass MainActivity() {
    JavaClass activity(mainActivity);
    Log("MainActivity类获取成功");
    return activity;
}

template <class... Arguments>
void CallMainActivity(Text method, Text failure, Text secret, const Arguments&... arguments) {
    try {
        MainActivity().CallStatic(method, arguments...);
        Log(method + " 方法调用成功");
    } catch (const JavaError& error) {
        LogFailure(failure, error, secret);
    }
}

void Finish(const runtime::JavaObject& activity) {
    try {
        activity.Call("finishAndRemoveTask");
        Log("使用finishAndRemoveTask完全退出成功");
    } catch (const JavaError&) {
        activity.Call("finish");
        Log("使用finish退出成功");
    }
}

/// Logs in or out, as `verb` says, when the channel is TapTap.
void UseChannel(AndroidAPI& api, Text operation, Text verb, void (TapTapLoginManager::*request)()) {
    try {
        const std::string channel = api.SDK_GetChannelPlatform();
        if (!runtime::Contains(runtime::ToLower(channel), "taptap")) return Log("使用原有渠道" + verb + ": " + channel);
        Log("使用TapTap" + verb);
        (TapTapLoginManager::Instance().*request)();
    } catch (const std::exception& error) {
        LogError(operation + " Exception: " + FullTextOf(error));
    }
}

/// The callback with a log line before it; null stays null.
AndroidAPI::LuaDelegate Announced(const char* line, const AndroidAPI::LuaDelegate& callback) {
    if (!callback) return nullptr;
    return [line, callback] {
        Debuger::Log(line);
        callback();
    };
}

std::string JsonObject(std::vector<runtime::Table::Entry> members) {
    return runtime::ToJson(runtime::Table::Map(std::move(members)));
}

void TellScripts(Text message) { SDKMgr::Instance().OnSDKReturn(message); }

}  // namespace

AndroidAPI::AndroidAPI() { OVERRIDABLE_NEW(AndroidAPI); }

void AndroidAPI::SDKInit() {
    OVERRIDABLE(SDKInit);
    Log("SDKInit");
    try {
        const auto self = runtime::Share(*this);
        TapTapLoginManager::OnLoginSuccess.Add(std::bind_front(&AndroidAPI::OnLoginSuccess, self));
        TapTapLoginManager::OnLoginFailed.Add(std::bind_front(&AndroidAPI::OnLoginFailed, self));
        TapTapLoginManager::OnLoginCancel.Add(std::bind_front(&AndroidAPI::OnLoginCancel, self));
        TapTapLoginManager::OnLogoutSuccess.Add(std::bind_front(&AndroidAPI::OnLogoutSuccess, self));
        TapTapLoginManager::OnAgeLimit.Add(std::bind_front(&AndroidAPI::OnAgeLimit, self));
        Log("TapTap登录事件监听注册成功");
    } catch (const std::exception& error) {
        LogError("TapTap登录初始化失败: " + FullTextOf(error));
    }
}

std::string AndroidAPI::GetMachineCode() {
    OVERRIDABLE(GetMachineCode);
    try {
        const auto id = JavaClass(mainActivity).CallStatic<std::string>("getMachineCode");
        Log(id.empty() ? "设备ID为空，可能是权限未授予" : "成功获取设备ID: " + id);
        return id;
    } catch (const JavaError& error) {
        LogError("GetMachineCode Exception: " + FullTextOf(error));
        return machineCode;
    }
}

std::string AndroidAPI::GetTotalMemory() {
    OVERRIDABLE(GetTotalMemory);
    return javaObj.CallOr<std::string>("5368709120", "GetCellphoneTotalMemory");
}

bool AndroidAPI::GetIsShowLog() {
    OVERRIDABLE(GetIsShowLog);
    return javaObj_Main.CallOr(false, "sdkx5t_showDebug");
}

int AndroidAPI::GetGameVersionCode() {
    OVERRIDABLE(GetGameVersionCode);
    return javaObj_Main.CallOr(0, "sdkx5t_getGameVersionCode");
}

void AndroidAPI::SetGameID(int nGameID, Text channel) {
    OVERRIDABLE(SetGameID, nGameID, channel);
    javaObj_Main.Call("sdkx5t_initWithSiteid", nGameID, channel);
}

void AndroidAPI::SDK_LianDongWXPay(Text data, Text origin_id, int apptype) {
    OVERRIDABLE(SDK_LianDongWXPay, data, origin_id, apptype);
    javaObj.Call("lianDongWxPay", data, origin_id, apptype);
}

bool AndroidAPI::GetIsPlimbo() {
    OVERRIDABLE(GetIsPlimbo);
    return javaObj.CallOr(false, "GetIsPlimbo");
}

void AndroidAPI::InitWeChatKey(Text wxappid, Text wxappsecret) {
    OVERRIDABLE(InitWeChatKey, wxappid, wxappsecret);
    Log("InitWeChatKey 开始调用，参数: wxappid=" + wxappid);
    CallMainActivity("WX_Init", "微信初始化失败: ", wxappsecret, wxappid, wxappsecret);
}

bool AndroidAPI::IsWxInstall() {
    OVERRIDABLE(IsWxInstall);
    Log("IsWxInstall 开始调用");
    try {
        const bool installed = MainActivity().CallStatic<bool>("WX_CheckInstall");
        Log(std::string("WX_CheckInstall 方法调用成功，结果: ") + (installed ? "True" : "False"));
        return installed;
    } catch (const JavaError& error) {
        LogFailure("微信安装检查失败: ", error);
        return false;
    }
}

void AndroidAPI::Ali_Pay(Text orderResult) {
    OVERRIDABLE(Ali_Pay, orderResult);
    Log("Ali_Pay 开始调用");
    CallMainActivity("Start_AliPay", "支付宝支付调用失败: ", orderResult, orderResult);
}

void AndroidAPI::WX_Pay(Text appId, Text partnerid, Text prepayid, Text timeStamp, Text nonceStr, Text packageValue,
                        Text sign) {
    OVERRIDABLE(WX_Pay, appId, partnerid, prepayid, timeStamp, nonceStr, packageValue, sign);
    Log("WX_Pay 开始调用，参数: appId=" + appId + ", partnerid=" + partnerid + ", prepayid=" + prepayid);
    CallMainActivity("WX_Pay", "微信支付调用失败: ", sign, appId, partnerid, prepayid, timeStamp, nonceStr,
                     packageValue, sign);
}

void AndroidAPI::fastLogin() {
    OVERRIDABLE(fastLogin);
    javaObj.Call("fastLogin");
}

void AndroidAPI::SDK_OpenCommonWebView(Text Url, Text paramType, int changeScreen, Text postDate, Text contantData) {
    OVERRIDABLE(SDK_OpenCommonWebView, Url, paramType, changeScreen, postDate, contantData);
    javaObj.Call("openCommonWebView", Url, changeScreen, postDate, contantData, paramType);
}

void AndroidAPI::SDK_ShowPermissionSetView(Text permision) {
    OVERRIDABLE(SDK_ShowPermissionSetView, permision);
    Debugger::Log("AndroidAPI: 打开权限设置界面，权限类型: " + permision);
    try {
        JavaClass(PermissionManager::javaClass).CallStatic("openAppSettings");
        Debugger::Log("AndroidAPI: 权限设置界面调用成功");
    } catch (const JavaError& error) {
        Debugger::LogError(std::string("AndroidAPI: 打开权限设置界面失败: ") + error.what());
        Debugger::LogError("AndroidAPI: 异常堆栈: " + error.stackTrace());
    }
}

void AndroidAPI::SDK_SwtchWXOauth() {
    OVERRIDABLE(SDK_SwtchWXOauth);
    javaObj.Call("sdkx5t_deleteWXOauth");
}

void AndroidAPI::SDK_GetClickCopy(Text szCopy) {
    OVERRIDABLE(SDK_GetClickCopy, szCopy);
    javaObj.Call("CopyTextToClipboard", szCopy);
}

void AndroidAPI::SDK_ShareText(int platform, Text text) {
    OVERRIDABLE(SDK_ShareText, platform, text);
    javaObj.Call("WX_Share_Text", text, platform);
}

bool AndroidAPI::SDK_load_advertisement(Text pos_id) {
    OVERRIDABLE(SDK_load_advertisement, pos_id);
    Debuger::Log("加载广告");
    return true;
}

void AndroidAPI::SDK_play_advertisement() {
    OVERRIDABLE(SDK_play_advertisement);
    Debuger::Log("播放广告（无回调）");
}

std::string AndroidAPI::SDK_GetAdChannel() {
    OVERRIDABLE(SDK_GetAdChannel);
    return "1.0.0";
}

int AndroidAPI::CheckLebianUpdate() {
    OVERRIDABLE(CheckLebianUpdate);
    return javaObj.CallOr(0, "checkLebianUpdate");
}

bool AndroidAPI::SDK_IsOpened() {
    OVERRIDABLE(SDK_IsOpened);
    return javaObj.CallOr(false, "isOpened");
}

std::string AndroidAPI::SDK_GetElementString(Text szNmae) {
    OVERRIDABLE(SDK_GetElementString, szNmae);
    return javaObj.CallOr<std::string>("", "getElementString", szNmae);
}

int AndroidAPI::SDK_GetElementInt(Text szNmae) {
    OVERRIDABLE(SDK_GetElementInt, szNmae);
    return javaObj.CallOr(0, "getElementInt", szNmae);
}

std::string AndroidAPI::SDK_GetClickPaste() {
    OVERRIDABLE(SDK_GetClickPaste);
    return javaObj_Main.CallOr<std::string>("", "sdkx5t_onClickPaste");
}

void AndroidAPI::SDK_ShareImage(int platform, Text thumbImagePath, Text imagePath) {
    OVERRIDABLE(SDK_ShareImage, platform, thumbImagePath, imagePath);
    javaObj.Call("WX_Share_Image", thumbImagePath, platform, imagePath);
}

void AndroidAPI::SDK_ShareImage(int platform, Text thumbImagePath, Text text, int fontSize, int paddingRight,
                                int paddingBottom, Text imagePath) {
    OVERRIDABLE(SDK_ShareImage, platform, thumbImagePath, text, fontSize, paddingRight, paddingBottom, imagePath);
    javaObj.Call("WX_Share_Image", runtime::JavaBytes{imagePath}, platform);
}

void AndroidAPI::SDK_ShareWebLink(int platform, Text title, Text text, Text webLink, Text thumbImagePath) {
    OVERRIDABLE(SDK_ShareWebLink, platform, title, text, webLink, thumbImagePath);
    javaObj.Call("WX_Share_WebPage", webLink, platform, thumbImagePath, title, text);
}

void AndroidAPI::SDK_RequestPermissions(std::function<void()> onSuccess, std::function<void(Text)> onFailed) {
    OVERRIDABLE(SDK_RequestPermissions, onSuccess, onFailed);
    PermissionManager::Instance();  // The answer needs a receiver.
    PermissionManager::SetCallbacks(std::move(onSuccess), onFailed);
    try {
        JavaClass(PermissionManager::javaClass).CallStatic("checkAndRequestPermissions");
        Debugger::Log("AndroidAPI: 开始申请权限");
    } catch (const JavaError& error) {
        const std::string message = error.what();
        Debugger::LogError("AndroidAPI: 权限申请失败: " + message);
        PermissionManager::SetCallbacks(nullptr, nullptr);
        if (onFailed) onFailed("权限申请异常: " + message);
    }
}

void AndroidAPI::SDK_play_TakuAd(Text scenarioID, LuaDelegate sucCall, LuaDelegate failCall) {
    OVERRIDABLE(SDK_play_TakuAd, scenarioID, sucCall, failCall);
    Debuger::Log("播放广告");
    try {
        TakuAdManager::Instance().ShowRewardedVideoAd(scenarioID, Announced("广告播放成功，调用Lua回调", sucCall),
                                                      Announced("广告播放失败，调用Lua回调", failCall));
    } catch (const JavaError& error) {
        TakuAdManager::Instance().HandleRewardedVideoLoadFailed(error.what());
    }
}

std::string AndroidAPI::SDK_GetChannelPlatform() {
    OVERRIDABLE(SDK_GetChannelPlatform);
    return "taptap";
}

void AndroidAPI::SDK_LoginSdk() {
    OVERRIDABLE(SDK_LoginSdk);
    runtime::Console::Log("Taptap_LoginSDK");
    UseChannel(*this, "SDK_LoginSdk", "登录", &TapTapLoginManager::Login);
}

void AndroidAPI::SDK_LogoutSdk() {
    OVERRIDABLE(SDK_LogoutSdk);
    UseChannel(*this, "SDK_LogoutSdk", "登出", &TapTapLoginManager::Logout);
}

void AndroidAPI::SDK_ExitSdk() {
    OVERRIDABLE(SDK_ExitSdk);
    ForceExitGame();
}

void AndroidAPI::ForceExitGame() {
    OVERRIDABLE(ForceExitGame);
    try {
        Finish(runtime::CurrentActivity());
        const JavaClass process("android.os.Process");
        const int id = process.CallStatic<int>("myPid");
        process.CallStatic("killProcess", id);
        Log("Android强制退出成功，进程ID: " + std::to_string(id));
    } catch (const JavaError& error) {
        LogError("Android强制退出失败: " + FullTextOf(error));
        runtime::Application::Quit();
    }
}

int AndroidAPI::SDK_GetChannelId(int type) {
    OVERRIDABLE(SDK_GetChannelId, type);
    return 0;
}

void AndroidAPI::SDK_InitSdk() { OVERRIDABLE(SDK_InitSdk); }

void AndroidAPI::SDK_SetTokenDataToSdk(Text tokenData) { OVERRIDABLE(SDK_SetTokenDataToSdk, tokenData); }

void AndroidAPI::SDK_NotifySdkToHuaWeiPay(Text json_Data) { OVERRIDABLE(SDK_NotifySdkToHuaWeiPay, json_Data); }

void AndroidAPI::SDK_SubmitExtraData(int dataType) { OVERRIDABLE(SDK_SubmitExtraData, dataType); }

void AndroidAPI::SDK_KuaiShouPay(int buyType, Text orderId, int nAmount, int nGetgold, Text usrid, Text productName,
                                 Text sign, Text ip, Text payNotifyUrl) {
    OVERRIDABLE(SDK_KuaiShouPay, buyType, orderId, nAmount, nGetgold, usrid, productName, sign, ip, payNotifyUrl);
}

void AndroidAPI::SDK_PaySdk(Text orderId, int amount, int getgold, Text usrid) {
    OVERRIDABLE(SDK_PaySdk, orderId, amount, getgold, usrid);
}

void AndroidAPI::OnLoginSuccess(Text openId) {
    OVERRIDABLE(OnLoginSuccess, openId);
    Log("TapTap登录成功，用户ID: " + openId);
    TapTapLoginManager& bridge = TapTapLoginManager::Instance();
    // Credentials: neither they nor the message that carries them may be logged.
    const std::string keys = JsonObject({{"kid", bridge.GetKid()}, {"macKey", bridge.GetMacKey()}});
    TellScripts(JsonObject({{"type", "login"}, {"result", "success"}, {"extendParameters", ToBase64(keys)}}));
}

void AndroidAPI::OnLoginFailed(Text error) {
    OVERRIDABLE(OnLoginFailed, error);
    LogError("TapTap登录失败: " + error);
    const std::string message = JsonObject({{"type", "login"}, {"result", "fail"}, {"msg", error}});
    Log("发送到Lua的登录失败数据: " + message);
    TellScripts(message);
}

void AndroidAPI::OnLoginCancel() {
    OVERRIDABLE(OnLoginCancel);
    Log("TapTap登录取消");
    const std::string message = JsonObject({{"type", "login"}, {"result", "cancel"}, {"msg", "用户取消登录"}});
    Log("发送到Lua的登录取消数据: " + message);
    TellScripts(message);
}

void AndroidAPI::OnLogoutSuccess() {
    OVERRIDABLE(OnLogoutSuccess);
    Log("TapTap登出成功");
    TellScripts(JsonObject({{"type", "logout_success"}, {"channel", "taptap"}}));
}

void AndroidAPI::OnAgeLimit() {
    OVERRIDABLE(OnAgeLimit);
    Log("TapTap年龄限制");
    TellScripts(JsonObject({{"type", "AgeLimit"}, {"channel", "taptap"}}));
}

}  // namespace QX::Framework
