/*
 * Reads the log file of the Java bridge and prints it to the console, on demand or when a login
 * message arrives. GetLogPath has to succeed first, because it alone sets the path that
 * GetLogContent reads. Java calls run inside AttemptJava and file errors are turned into text, so
 * a broken log does not disturb the login that triggered the print.
 */
#include "platform/android/tap_tap_log_viewer.h"

#include <system_error>

#include "core/config/settings.h"
#include "platform/android/java_attempt.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "runtime/loop/application.h"
#include "script/override.h"

using runtime::Application;
using runtime::Console;
using runtime::Platform;

namespace {

// Builds the class from the current settings on each call. Call it inside AttemptJava, so that a
// JavaError from it is caught too.
runtime::JavaClass Bridge() { return runtime::JavaClass(Settings::Current().android.tapTapBridge); }

}  // namespace

// TapTapLoginManager registers handlers under the same three names, so on a shared object one
// message can serve both components.
const runtime::Description TapTapLogViewer::description =
    runtime::Describe<TapTapLogViewer, Component>("TapTapLogViewer")
        .Message("HandleLoginSuccess", &TapTapLogViewer::HandleLoginSuccess)
        .Message("HandleLoginFailed", &TapTapLogViewer::HandleLoginFailed)
        .Message("HandleLoginCancel", &TapTapLogViewer::HandleLoginCancel);

TapTapLogViewer::TapTapLogViewer() { OVERRIDABLE_NEW(TapTapLogViewer); }

std::string TapTapLogViewer::GetLogContent() {
    OVERRIDABLE(GetLogContent);
    if (logFilePath.empty()) return "日志文件路径为空，请先初始化日志系统";
    if (!runtime::files::IsFile(logFilePath)) return "日志文件不存在: " + logFilePath;
    // The file can still vanish or prove unreadable after the check above, and the catch turns
    // that into a text as well.
    try {
        // The byte order mark goes before the test for emptiness, so a file with nothing but the
        // mark counts as empty.
        const std::string content(runtime::WithoutByteOrderMark(runtime::files::Read(logFilePath)));
        return content.empty() ? "日志文件为空" : content;
    } catch (const std::system_error& error) {
        return std::string("读取日志文件失败: ") + error.what();
    }
}

void TapTapLogViewer::ViewLogContent() {
    OVERRIDABLE(ViewLogContent);
    const std::string content = GetLogContent();
    Console::Log("=== TapTap Android端日志 ===");
    Console::Log(content);
    Console::Log("=== 日志结束 ===");
}

void TapTapLogViewer::ClearLog() {
    OVERRIDABLE(ClearLog);
    if (Application::platform() != Platform::Android) return;
    AttemptJava("[TapTapLogViewer] 清除日志失败: ", [] {
        Bridge().CallStatic("clearLog");
        Console::Log("[TapTapLogViewer] 日志已清除");
    });
}

void TapTapLogViewer::GetLogPath() {
    OVERRIDABLE(GetLogPath);
    if (Application::platform() != Platform::Android) return;
    AttemptJava("[TapTapLogViewer] 获取日志路径失败: ", [this] {
        // The path is assigned only after the call has returned, so a failing call keeps the
        // earlier one.
        logFilePath = Bridge().CallStatic<std::string>("getLogFilePath");
        Console::Log("[TapTapLogViewer] 日志文件路径: " + logFilePath);
    });
}

// Until a path has been fetched, what gets printed between the markers is the notice about the
// empty path.
void TapTapLogViewer::HandleLoginSuccess(const std::string& openId) {
    OVERRIDABLE(HandleLoginSuccess, openId);
    Console::Log("[TapTapLogViewer] 登录成功，用户ID: " + openId);
    ViewLogContent();
}

void TapTapLogViewer::HandleLoginFailed(const std::string& errorMessage) {
    OVERRIDABLE(HandleLoginFailed, errorMessage);
    Console::LogError("[TapTapLogViewer] 登录失败: " + errorMessage);
    ViewLogContent();
}

void TapTapLogViewer::HandleLoginCancel(const std::string& message) {
    OVERRIDABLE(HandleLoginCancel, message);
    Console::Log("[TapTapLogViewer] 登录取消");
    ViewLogContent();
}
