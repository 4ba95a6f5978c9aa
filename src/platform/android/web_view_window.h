#pragma once

#include <tuple>

#include "platform/android/web_view_operations.h"
#include "runtime/java/java.h"
#include "runtime/scene/component.h"

/// Holds one instance of the Java layer's web-view plug-in, and turns each operation into a call on it.
class WebViewForAndroid final : public WebViewOperations<WebViewForAndroid, runtime::Object> {
public:
    WebViewForAndroid();

    void SetMargin(int left, int top, int right, int bottom);
    void PostUrl(Text url, Text bytes);
    void Destroy();
    /// Has calls from the page sent as this native message to this object.
    void SetEngineCallBack(Text objectName, Text methodName);

private:
    friend WebViewOperations;

    template <class R, class... P>
    R Forward(R (WebViewOperations::*)(P...), const char* method, std::type_identity_t<P>... arguments) {
        try {
            return m_webViewWindow.Call<R>(method, arguments...);
        } catch (const runtime::JavaError& error) {
            if constexpr (sizeof...(P) > 0) {
                const auto& last = std::get<sizeof...(P) - 1>(std::tie(arguments...));
                if constexpr (std::is_convertible_v<decltype(last), Text>) throw Failure(error, method, last);
            }
            throw;
        }
    }
    /// The plug-in's exception may quote an argument, and the script's error reaches the log: a password, which
    /// comes last, is struck out of it first.
    static runtime::JavaError Failure(const runtime::JavaError& error, const std::string& method, Text last);

    runtime::JavaObject m_mainactivity;
    runtime::JavaObject m_webViewWindow;
};

/// Only Android has a web view.
class WebViewForIOS final : public runtime::Object {
public:
    WebViewForIOS();
};

/// A web page inside the app. Call `CreateAnWebView` first. Every failure reaches the caller.
class WebViewWindow final : public WebViewOperations<WebViewWindow, runtime::Component> {
public:
    static const runtime::Description description;

    WebViewWindow();

    /// Renames the object so that the page's calls find it. A web view that it already has is destroyed.
    void CreateAnWebView();
    void SetWebCallBack(std::function<void(Text)> handler);
    /// The native message for a call from the page.
    void OnCallFromWeb(Text text);
    /// Does nothing.
    void WebView_SetJavascriptInterfaceScheme(Text scheme);

    void SetMargin(int left, int top, int right, int bottom);
    void PostUrl(Text url, Text data);
    /// Destroys the web view, and the scene object with it.
    void Destroy();

private:
    friend WebViewOperations;

    void OnDestroy() override;

    /// Shared, since an override may destroy the window in the middle of a call. Throws when there is none.
    std::shared_ptr<WebViewForAndroid> bridge() const;
    void DestroyBridge();

    template <class Operation, class... Arguments>
    auto Forward(Operation operation, const char*, const Arguments&... arguments) {
        return std::invoke(operation, bridge(), arguments...);
    }

    static inline int s_nWebViewID = 0;

    std::function<void(Text)> AcCallFromWeb;
    std::shared_ptr<WebViewForAndroid> m_WebViewForAndroid;
};
