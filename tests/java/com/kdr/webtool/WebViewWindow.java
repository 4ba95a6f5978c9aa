package com.kdr.webtool;

import qx.test.Recorder;

public final class WebViewWindow {
    public void Init(android.app.Activity activity) { Recorder.record(activity); }
    public void register(String object, String message) { Recorder.record(object, message); }
    public void SetMargin(int left, int top, int right, int bottom) { Recorder.record(left, top, right, bottom); }
    public void SetMarginPercent(float left, float top, float right, float bottom) {
        Recorder.record(left, top, right, bottom);
    }
    public void SetBackground(int color, int alpha) { Recorder.record(color, alpha); }
    public void LoadUrl(String url) { Recorder.record(url); }
    public void PostUrl(String url, byte[] data) { Recorder.record(url, data); }
    public void LoadData(String data, String type, String encoding) { Recorder.record(data, type, encoding); }
    public void LoadDataWithBaseURL(String base, String data, String type, String encoding, String fail) {
        Recorder.record(base, data, type, encoding, fail);
    }
    public void Show(boolean show) { Recorder.record(show); }
    public boolean GetShowState() { Recorder.record(); return true; }
    public void ClearCache() { Recorder.record(); }
    public void SetHorizontalScrollbarOverlay(boolean overlay) { Recorder.record(overlay); }
    public void SetVerticalScrollbarOverlay(boolean overlay) { Recorder.record(overlay); }
    public void SavePassword(String host, String user, String password) { Recorder.record(host, user, password); }
    public void SetHttpAuthUsernamePassword(String host, String realm, String user, String password) {
        Recorder.record(host, realm, user, password);
    }
    public void StopLoading() { Recorder.record(); }
    public void Reload() { Recorder.record(); }
    public void GoBack() { Recorder.record(); }
    public void GoForward() { Recorder.record(); }
    public void GoBackOrForward(int steps) { Recorder.record(steps); }
    public void PageUp(boolean top) { Recorder.record(top); }
    public void PageDown(boolean bottom) { Recorder.record(bottom); }
    public void ClearView() { Recorder.record(); }
    public void SetInitialScale(int percent) { Recorder.record(percent); }
    public void InvokeZoomPicker() { Recorder.record(); }
    public void PauseTimers() { Recorder.record(); }
    public void ResumeTimers() { Recorder.record(); }
    public void ClearFormData() { Recorder.record(); }
    public void ClearHistory() { Recorder.record(); }
    public void ClearSslPreferences() { Recorder.record(); }
    public void Destroy() { Recorder.record(); }
}
