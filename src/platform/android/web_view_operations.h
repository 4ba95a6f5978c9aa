/*
 * Declares the web view's operations once for two classes, by the curiously recurring template
 * pattern. A call such as `LoadUrl` on the window goes to the window's `Forward`, which invokes
 * `Bridge::LoadUrl` on its bridge. That is this same body again, compiled for the bridge, whose
 * own `Forward` calls the Java plug-in by the name in the string. An operation whose two steps
 * differ, such as `SetMargin`, `PostUrl` or `Destroy`, is written out in both classes instead.
 */
#pragma once

#include "script/override.h"

// A bare declaration is enough to name the bridge's base. The full class derives from this
// template, so its header has to include this one and not the reverse.
class WebViewForAndroid;

/// The operations that a window hands to its bridge, and the bridge to the plug-in, just as they came.
/// `Self::Forward` takes the next step; it is given the bridge's operation and the plug-in's method.
template <class Self, class Base>
class WebViewOperations : public Base {
    using Bridge = WebViewOperations<WebViewForAndroid, runtime::Object>;

public:
    using Text = const std::string&;

    // The member pointer has the bridge's type in both classes. The window invokes it; the bridge
    // only deduces the result and parameter types from it, and uses the string to find the Java
    // method.
    void SetMarginPercent(float left, float top, float right, float bottom) {
        OVERRIDABLE(SetMarginPercent, left, top, right, bottom);
        self().Forward(&Bridge::SetMarginPercent, "SetMarginPercent", left, top, right, bottom);
    }
    void SetBackground(int color, int alpha) {
        OVERRIDABLE(SetBackground, color, alpha);
        self().Forward(&Bridge::SetBackground, "SetBackground", color, alpha);
    }
    // `Text` is a reference, so the string passes through both `Forward` steps without being
    // copied.
    void LoadUrl(Text url) {
        OVERRIDABLE(LoadUrl, url);
        self().Forward(&Bridge::LoadUrl, "LoadUrl", url);
    }
    void LoadData(Text data, Text mimeType, Text encoding) {
        OVERRIDABLE(LoadData, data, mimeType, encoding);
        self().Forward(&Bridge::LoadData, "LoadData", data, mimeType, encoding);
    }
    // Five arguments of one type: the compiler cannot notice a swap, and the plug-in receives them
    // in exactly this order.
    void LoadDataWithBaseURL(Text baseUrl, Text data, Text mimeType, Text encoding, Text failUrl) {
        OVERRIDABLE(LoadDataWithBaseURL, baseUrl, data, mimeType, encoding, failUrl);
        self().Forward(&Bridge::LoadDataWithBaseURL, "LoadDataWithBaseURL", baseUrl, data, mimeType, encoding, failUrl);
    }
    void Show(bool show) {
        OVERRIDABLE(Show, show);
        self().Forward(&Bridge::Show, "Show", show);
    }
    bool GetShowState() {
        OVERRIDABLE(GetShowState);
        // This operation has a result, so it returns what `Forward` gives; the bridge deduces
        // `bool` from the pointer and asks the plug-in for that type.
        return self().Forward(&Bridge::GetShowState, "GetShowState");
    }
    void ClearCache() {
        OVERRIDABLE(ClearCache);
        self().Forward(&Bridge::ClearCache, "ClearCache");
    }
    void SetHorizontalScrollbarOverlay(bool overlay) {
        OVERRIDABLE(SetHorizontalScrollbarOverlay, overlay);
        self().Forward(&Bridge::SetHorizontalScrollbarOverlay, "SetHorizontalScrollbarOverlay", overlay);
    }
    void SetVerticalScrollbarOverlay(bool overlay) {
        OVERRIDABLE(SetVerticalScrollbarOverlay, overlay);
        self().Forward(&Bridge::SetVerticalScrollbarOverlay, "SetVerticalScrollbarOverlay", overlay);
    }
    // The password must stay the last argument, and the string must stay as it is:
    // `WebViewForAndroid::Failure` goes by both when it strikes the password out of an error.
    void SavePassword(Text host, Text username, Text password) {
        OVERRIDABLE(SavePassword, host, username, password);
        self().Forward(&Bridge::SavePassword, "SavePassword", host, username, password);
    }
    // Here too `Failure` relies on the name and on the password coming last.
    void SetHttpAuthUsernamePassword(Text host, Text realm, Text username, Text password) {
        OVERRIDABLE(SetHttpAuthUsernamePassword, host, realm, username, password);
        self().Forward(&Bridge::SetHttpAuthUsernamePassword, "SetHttpAuthUsernamePassword", host, realm, username,
                       password);
    }
    void StopLoading() {
        OVERRIDABLE(StopLoading);
        self().Forward(&Bridge::StopLoading, "StopLoading");
    }
    void Reload() {
        OVERRIDABLE(Reload);
        self().Forward(&Bridge::Reload, "Reload");
    }
    void GoBack() {
        OVERRIDABLE(GoBack);
        self().Forward(&Bridge::GoBack, "GoBack");
    }
    void GoForward() {
        OVERRIDABLE(GoForward);
        self().Forward(&Bridge::GoForward, "GoForward");
    }
    // The count keeps its sign and is not checked against the history: -2 reaches the plug-in as
    // -2.
    void GoBackOrForward(int steps) {
        OVERRIDABLE(GoBackOrForward, steps);
        self().Forward(&Bridge::GoBackOrForward, "GoBackOrForward", steps);
    }
    void PageUp(bool top) {
        OVERRIDABLE(PageUp, top);
        self().Forward(&Bridge::PageUp, "PageUp", top);
    }
    void PageDown(bool bottom) {
        OVERRIDABLE(PageDown, bottom);
        self().Forward(&Bridge::PageDown, "PageDown", bottom);
    }
    void ClearView() {
        OVERRIDABLE(ClearView);
        self().Forward(&Bridge::ClearView, "ClearView");
    }
    // A whole number of percent, so half size is 50 and not 0.5.
    void SetInitialScale(int scaleInPercent) {
        OVERRIDABLE(SetInitialScale, scaleInPercent);
        self().Forward(&Bridge::SetInitialScale, "SetInitialScale", scaleInPercent);
    }
    void InvokeZoomPicker() {
        OVERRIDABLE(InvokeZoomPicker);
        self().Forward(&Bridge::InvokeZoomPicker, "InvokeZoomPicker");
    }
    void PauseTimers() {
        OVERRIDABLE(PauseTimers);
        self().Forward(&Bridge::PauseTimers, "PauseTimers");
    }
    void ResumeTimers() {
        OVERRIDABLE(ResumeTimers);
        self().Forward(&Bridge::ResumeTimers, "ResumeTimers");
    }
    void ClearFormData() {
        OVERRIDABLE(ClearFormData);
        self().Forward(&Bridge::ClearFormData, "ClearFormData");
    }
    void ClearHistory() {
        OVERRIDABLE(ClearHistory);
        self().Forward(&Bridge::ClearHistory, "ClearHistory");
    }
    void ClearSslPreferences() {
        OVERRIDABLE(ClearSslPreferences);
        self().Forward(&Bridge::ClearSslPreferences, "ClearSslPreferences");
    }

private:
    // The cast is unchecked and holds because `Self` derives from this very instantiation. Both
    // classes keep `Forward` private and befriend this base so that it can be called from here.
    Self& self() {
        OVERRIDABLE(self);
        return static_cast<Self&>(*this);
    }
};
