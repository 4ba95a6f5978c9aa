#pragma once

#include "runtime/scene/component.h"

/// A debugging aid that prints the TapTap bridge's log file to the console. On the object "TapTapLoginManager" it
/// does so after each login outcome. Its failures become texts.
class TapTapLogViewer final : public runtime::Component {
public:
    static const runtime::Description description;

    TapTapLogViewer();

    /// The file's text, or why there is none.
    std::string GetLogContent();
    void ViewLogContent();
    /// These two do nothing off Android. The second keeps the path that the bridge reports.
    void ClearLog();
    void GetLogPath();

    // The native messages.
    void HandleLoginSuccess(const std::string& openId);
    void HandleLoginFailed(const std::string& errorMessage);
    void HandleLoginCancel(const std::string& message);

private:
    std::string logFilePath;
};
