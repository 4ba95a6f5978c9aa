/*
 * Puts the Android SDK bridge, the web view window and the iOS purchase component within reach of
 * scripts. Bind describes the three classes to a script::Api as pairs of a script name and a C++
 * member, and the Binding object at the end is what hands Bind over, as no other line here calls
 * it. The two components are made through OnNewObject, since they need a scene object to sit on.
 * There is no platform check here, so the classes are bound wherever this is compiled.
 */
#include "platform/android/android_api.h"

#include "platform/android/web_view_window.h"
#include "platform/ios_iap.h"
#include "script/api.h"
#include "script_api/component_factory.h"

namespace {

using namespace QX::Framework;
using script::Select;

void Bind(script::Api& api) {
    using Text = const std::string&;
    // SDK_ShareImage is overloaded, so its bare address would be ambiguous and Select names the
    // parameter types wanted: three arguments reach the first form, seven the second. Those types
    // have to match the C++ declaration exactly, which is why Text is a const reference; a
    // declaration changed to take std::string by value would no longer compile here.
    api.Class<AndroidAPI, ISDK>("QX.Framework.AndroidAPI")
        .Constructor<>()
        .Method("CheckLebianUpdate", &AndroidAPI::CheckLebianUpdate)
        .Method("SDK_IsOpened", &AndroidAPI::SDK_IsOpened)
        .Method("SDK_GetElementString", &AndroidAPI::SDK_GetElementString)
        .Method("SDK_GetElementInt", &AndroidAPI::SDK_GetElementInt)
        .Method("SDK_GetClickPaste", &AndroidAPI::SDK_GetClickPaste)
        .Method("SDK_ShareImage", Select<int, Text, Text>(&AndroidAPI::SDK_ShareImage))
        .Method("SDK_ShareImage", Select<int, Text, Text, int, int, int, Text>(&AndroidAPI::SDK_ShareImage))
        .Method("SDK_ShareWebLink", &AndroidAPI::SDK_ShareWebLink)
        .Method("SDK_RequestPermissions", &AndroidAPI::SDK_RequestPermissions)
        .Method("SDK_GetChannelId", &AndroidAPI::SDK_GetChannelId)
        .Method("SDK_InitSdk", &AndroidAPI::SDK_InitSdk)
        .Method("SDK_LoginSdk", &AndroidAPI::SDK_LoginSdk)
        .Method("SDK_GetChannelPlatform", &AndroidAPI::SDK_GetChannelPlatform)
        .Method("SDK_ExitSdk", &AndroidAPI::SDK_ExitSdk)
        .Method("ForceExitGame", &AndroidAPI::ForceExitGame)
        .Method("SDK_SetTokenDataToSdk", &AndroidAPI::SDK_SetTokenDataToSdk)
        .Method("SDK_NotifySdkToHuaWeiPay", &AndroidAPI::SDK_NotifySdkToHuaWeiPay)
        .Method("SDK_SubmitExtraData", &AndroidAPI::SDK_SubmitExtraData)
        .Method("SDK_LogoutSdk", &AndroidAPI::SDK_LogoutSdk)
        .Method("SDK_KuaiShouPay", &AndroidAPI::SDK_KuaiShouPay)
        .Method("SDK_PaySdk", &AndroidAPI::SDK_PaySdk)
        .Method("SDK_play_TakuAd", &AndroidAPI::SDK_play_TakuAd);

    // A script that constructs a WebViewWindow runs OnNewObject, which creates a scene object
    // named after the component's description and adds the component to it. Two constructions
    // therefore give two scene objects, not two windows on one. A plain Constructor would make a
    // component that belongs to no object.
    api.Class<WebViewWindow>()
        .Factory(&OnNewObject<WebViewWindow>)
        .Method("CreateAnWebView", &WebViewWindow::CreateAnWebView)
        .Method("SetWebCallBack", &WebViewWindow::SetWebCallBack)
        .Method("OnCallFromWeb", &WebViewWindow::OnCallFromWeb)
        .Method("WebView_SetJavascriptInterfaceScheme", &WebViewWindow::WebView_SetJavascriptInterfaceScheme)
        .Method("SetMargin", &WebViewWindow::SetMargin)
        .Method("PostUrl", &WebViewWindow::PostUrl)
        .Method("SetMarginPercent", &WebViewWindow::SetMarginPercent)
        .Method("SetBackground", &WebViewWindow::SetBackground)
        .Method("LoadUrl", &WebViewWindow::LoadUrl)
        .Method("LoadData", &WebViewWindow::LoadData)
        .Method("LoadDataWithBaseURL", &WebViewWindow::LoadDataWithBaseURL)
        .Method("Show", &WebViewWindow::Show)
        .Method("GetShowState", &WebViewWindow::GetShowState)
        .Method("ClearCache", &WebViewWindow::ClearCache)
        .Method("SetHorizontalScrollbarOverlay", &WebViewWindow::SetHorizontalScrollbarOverlay)
        .Method("SetVerticalScrollbarOverlay", &WebViewWindow::SetVerticalScrollbarOverlay)
        .Method("SavePassword", &WebViewWindow::SavePassword)
        .Method("SetHttpAuthUsernamePassword", &WebViewWindow::SetHttpAuthUsernamePassword)
        .Method("StopLoading", &WebViewWindow::StopLoading)
        .Method("Reload", &WebViewWindow::Reload)
        .Method("GoBack", &WebViewWindow::GoBack)
        .Method("GoForward", &WebViewWindow::GoForward)
        .Method("GoBackOrForward", &WebViewWindow::GoBackOrForward)
        .Method("PageUp", &WebViewWindow::PageUp)
        .Method("PageDown", &WebViewWindow::PageDown)
        .Method("ClearView", &WebViewWindow::ClearView)
        .Method("SetInitialScale", &WebViewWindow::SetInitialScale)
        .Method("InvokeZoomPicker", &WebViewWindow::InvokeZoomPicker)
        .Method("PauseTimers", &WebViewWindow::PauseTimers)
        .Method("ResumeTimers", &WebViewWindow::ResumeTimers)
        .Method("ClearFormData", &WebViewWindow::ClearFormData)
        .Method("ClearHistory", &WebViewWindow::ClearHistory)
        .Method("ClearSslPreferences", &WebViewWindow::ClearSslPreferences)
        .Method("Destroy", &WebViewWindow::Destroy);

    // Only creation is bound: the factory puts the component on a scene object of its own, as for
    // the web view, and any method a script should call has to be added to this chain.
    api.Class<IOSIAP>().Factory(&OnNewObject<IOSIAP>);
}

// Being at namespace scope, this is constructed during static initialisation, without any call
// from the rest of the program.
const script::Binding binding(Bind);

}  // namespace
