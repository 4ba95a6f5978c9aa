/*
 * Connects the window component to the Java web-view plug-in. `CreateAnWebView` has to come first:
 * it names the scene object, makes the bridge and registers that name with the plug-in. Later
 * operations go through `bridge()`, which throws while there is none. Calls from the page come
 * back as the native message `OnCallFromWeb` and end in the handler given to `SetWebCallBack`.
 */
#include "platform/android/web_view_window.h"

#include <fmt/core.h>

#include "core/config/settings.h"
#include "core/logging/debugger.h"
#include "runtime/base/strings.h"
#include "runtime/loop/application.h"
#include "runtime/scene/scene_object.h"

WebViewForAndroid::WebViewForAndroid() {
    OVERRIDABLE_NEW(WebViewForAndroid);
    m_mainactivity = runtime::CurrentActivity();
    m_webViewWindow = runtime::JavaClass("com.kdr.webtool.WebViewWindow").New();
    m_webViewWindow.Call("Init", m_mainactivity);
}

void WebViewForAndroid::SetMargin(int left, int top, int right, int bottom) {
    OVERRIDABLE(SetMargin, left, top, right, bottom);
    m_webViewWindow.Call("SetMargin", left, top, right, bottom);
}

void WebViewForAndroid::PostUrl(Text url, Text bytes) {
    OVERRIDABLE(PostUrl, url, bytes);
    // The body goes over as Java bytes, while the address goes as a string.
    m_webViewWindow.Call("PostUrl", url, runtime::JavaBytes{bytes});
}

void WebViewForAndroid::Destroy() {
    OVERRIDABLE(Destroy);
    m_webViewWindow.Call("Destroy");
}

runtime::JavaError WebViewForAndroid::Failure(const runtime::JavaError& error, const std::string& method, Text last) {
    OVERRIDABLE_STATIC(Failure, error, method, last);
    // These names must match the strings that `WebViewOperations` passes to `Forward`.
    const bool takesPassword = method == "SavePassword" || method == "SetHttpAuthUsernamePassword";
    if (!takesPassword || last.empty()) return error;
    // With the password "abc", "login abc failed" becomes "login *** failed". The stack trace is
    // treated as well, since a Java trace normally repeats the message.
    const auto strike = [&](std::string_view text) { return runtime::ReplaceAll(text, last, "***"); };
    return {strike(error.what()), strike(error.stackTrace())};
}

void WebViewForAndroid::SetEngineCallBack(Text objectName, Text methodName) {
    OVERRIDABLE(SetEngineCallBack, objectName, methodName);
    const std::string& named = Settings::Current().android.webViewRegistration;
    // The settings may give the plug-in's registration method another name; an empty setting keeps
    // the usual one.
    m_webViewWindow.Call(named.empty() ? "SetEngineCallBack" : named, objectName, methodName);
}

WebViewForIOS::WebViewForIOS() { OVERRIDABLE_NEW(WebViewForIOS); }

const runtime::Description WebViewWindow::description = runtime::Describe<WebViewWindow, Component>("WebViewWindow")
                                                            .Message("OnCallFromWeb", &WebViewWindow::OnCallFromWeb);

WebViewWindow::WebViewWindow() { OVERRIDABLE_NEW(WebViewWindow); }

void WebViewWindow::CreateAnWebView() {
    OVERRIDABLE(CreateAnWebView);
    // Checked before anything changes, so a refused call leaves the name and the bridge alone.
    if (runtime::Application::platform() != runtime::Platform::Android) {
        throw std::runtime_error("only Android has a web view");
    }
    DestroyBridge();
    // The counter is shared by all windows and rises before use: the first name is
    // WebViewWindow__1, and a second call on the same window takes a new number. The rename must
    // precede the registration below, which sends `name()`.
    SetName("WebViewWindow__" + std::to_string(++s_nWebViewID));
    m_WebViewForAndroid = std::make_shared<WebViewForAndroid>();
    bridge()->SetEngineCallBack(name(), "OnCallFromWeb");
}

void WebViewWindow::SetWebCallBack(std::function<void(Text)> handler) {
    OVERRIDABLE(SetWebCallBack, handler);
    AcCallFromWeb = std::move(handler);
}

void WebViewWindow::OnCallFromWeb(Text text) {
    OVERRIDABLE(OnCallFromWeb, text);
    // Calls a copy, so a handler may replace itself or destroy the window while it runs. Without a
    // handler the call is dropped.
    if (const auto handler = AcCallFromWeb) handler(text);
}

void WebViewWindow::WebView_SetJavascriptInterfaceScheme(Text scheme) {
    OVERRIDABLE(WebView_SetJavascriptInterfaceScheme, scheme);
}

void WebViewWindow::SetMargin(int left, int top, int right, int bottom) {
    OVERRIDABLE(SetMargin, left, top, right, bottom);
    Debugger::Log(fmt::format("left:{},top:{},right:{},bottom:{}", left, top, right, bottom));
    bridge()->SetMargin(left, top, right, bottom);
}

void WebViewWindow::PostUrl(Text url, Text data) {
    OVERRIDABLE(PostUrl, url, data);
    bridge()->PostUrl(url, data);
}

void WebViewWindow::Destroy() {
    OVERRIDABLE(Destroy);
    bridge()->Destroy();
    // Emptied before the scene object goes, so that `OnDestroy` finds no bridge to destroy a
    // second time.
    m_WebViewForAndroid = nullptr;
    sceneObject().Destroy();
}

void WebViewWindow::OnDestroy() {
    OVERRIDABLE(OnDestroy);
    DestroyBridge();
}

std::shared_ptr<WebViewForAndroid> WebViewWindow::bridge() const {
    OVERRIDABLE(bridge);
    if (!m_WebViewForAndroid) throw std::logic_error("there is no web view; call CreateAnWebView first");
    return m_WebViewForAndroid;
}

void WebViewWindow::DestroyBridge() {
    OVERRIDABLE(DestroyBridge);
    // The field is emptied before the Java call, so a failure or a nested call cannot destroy the
    // same bridge twice. Having no bridge is fine here, unlike in `Destroy`.
    if (const auto previous = std::exchange(m_WebViewForAndroid, nullptr)) previous->Destroy();
}
