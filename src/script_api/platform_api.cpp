#include "platform/sdk_mgr.h"
#include "script/api.h"

namespace {

using namespace QX::Framework;
using script::Select;

void Bind(script::Api& api) {
    api.Class<SDKMgr>()
        .Static("Instance", &SDKMgr::Instance)
        .Property("SDKFramework", &SDKMgr::SDKFramework)
        .Method("OnSDKReturn", &SDKMgr::OnSDKReturn);

    using Text = const std::string&;
    api.Class<ISDK>("QX.Framework.ISDK")
        .Method("SDKInit", &ISDK::SDKInit)
        .Method("SetSDKCallBack", &ISDK::SetSDKCallBack)
        .Method("GetLogState", &ISDK::GetLogState)
        .Method("GetEnvironment", &ISDK::GetEnvironment)
        .Method("GetMachineCode", &ISDK::GetMachineCode)
        .Method("GetUuid", &ISDK::GetUuid)
        .Method("GetTotalMemory", &ISDK::GetTotalMemory)
        .Method("GetIsShowLog", &ISDK::GetIsShowLog)
        .Method("GetMetaDataSdk", &ISDK::GetMetaDataSdk)
        .Method("GetCheckUpdate", &ISDK::GetCheckUpdate)
        .Method("GetIsDebug", &ISDK::GetIsDebug)
        .Method("GetIsCheck", &ISDK::GetIsCheck)
        .Method("SetInCheck", &ISDK::SetInCheck)
        .Method("GetGameVersion", &ISDK::GetGameVersion)
        .Method("GetGameVersionCode", &ISDK::GetGameVersionCode)
        .Method("SetGameID", &ISDK::SetGameID)
        .Method("GetHostSourceGameID", &ISDK::GetHostSourceGameID)
        .Method("SDK_LianDongWXPay", &ISDK::SDK_LianDongWXPay)
        .Method("SDK_getZxidAid", &ISDK::SDK_getZxidAid)
        .Method("SDK_getZxidZid", &ISDK::SDK_getZxidZid)
        .Method("GetIsPlimbo", &ISDK::GetIsPlimbo)
        .Method("InitWeChatKey", &ISDK::InitWeChatKey)
        .Method("IsWxInstall", &ISDK::IsWxInstall)
        .Method("IsZFBInstall", &ISDK::IsZFBInstall)
        .Method("Ali_Pay", &ISDK::Ali_Pay)
        .Method("WX_Pay", &ISDK::WX_Pay)
        .Method("SDK_SetUserInfo", &ISDK::SDK_SetUserInfo)
        .Method("SDK_eventTriggerWithId", &ISDK::SDK_eventTriggerWithId)
        .Method("fastLogin", &ISDK::fastLogin)
        .Method("SDK_LoginWithWeixin", &ISDK::SDK_LoginWithWeixin)
        .Method("SDK_OpenCommonWebView", &ISDK::SDK_OpenCommonWebView)
        .Method("SDK_BuglyAgentOpen", &ISDK::SDK_BuglyAgentOpen)
        .Method("SDK_SetQXPermissionConfig", Select<Text>(&ISDK::SDK_SetQXPermissionConfig))
        .Method("SDK_SetQXPermissionConfig", Select<Text, Text, Text, Text, Text>(&ISDK::SDK_SetQXPermissionConfig))
        .Method("SDK_SetQXPermissionConfigQuDao", &ISDK::SDK_SetQXPermissionConfigQuDao)
        .Method("SDK_AutoRequestPermission", &ISDK::SDK_AutoRequestPermission)
        .Method("SDK_RequestStoragePermission", &ISDK::SDK_RequestStoragePermission)
        .Method("SDK_ScanFile", &ISDK::SDK_ScanFile)
        .Method("SDK_ShowPermissionSetView", &ISDK::SDK_ShowPermissionSetView)
        .Method("SDK_CheckAllPermissionState", &ISDK::SDK_CheckAllPermissionState)
        .Method("SDK_eventPagerOpen", &ISDK::SDK_eventPagerOpen)
        .Method("SDK_SwtchWXOauth", &ISDK::SDK_SwtchWXOauth)
        .Method("SDK_GetClickCopy", &ISDK::SDK_GetClickCopy)
        .Method("SDK_ShareText", &ISDK::SDK_ShareText)
        .Method("SDK_load_advertisement", &ISDK::SDK_load_advertisement)
        .Method("SDK_play_advertisement", &ISDK::SDK_play_advertisement)
        .Method("SDK_OpenH5Game", &ISDK::SDK_OpenH5Game)
        .Method("SDK_ReportBugly", &ISDK::SDK_ReportBugly)
        .Method("SDK_SetBuglyId", &ISDK::SDK_SetBuglyId)
        .Method("SDK_GetAdChannel", &ISDK::SDK_GetAdChannel)
        .Method("SDK_setJGAppKey", &ISDK::SDK_setJGAppKey);
}

const script::Binding binding(Bind);

}  // namespace
