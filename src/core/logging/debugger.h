#pragma once

#include <atomic>

#include "runtime/base/console.h"

/// The logging front of the shell and the scripts. A line that the level admits goes to the console behind the
/// time of day; one that it holds back goes to `logMessageReceived`. Any thread may log.
class Debugger : public runtime::Object {
public:
    static constexpr int LogLevel_EXCEPTION = -1;
    static constexpr int LogLevel_ERROR = 0;
    static constexpr int LogLevel_WARN = 1;
    static constexpr int LogLevel_LOG = 2;

    /// When false, nothing is written or handed on.
    static inline std::atomic<bool> logEnabled = true;

    Debugger();

    static void SetLogLevel(int level);
    static runtime::LogEvent& logMessageReceived();
    static std::string GetNowTitle();

    static void Log(const runtime::Value& message);
    static void LogWarning(const runtime::Value& message);
    static void LogError(const runtime::Value& message);
    /// These three take a format text; see `FormatComposite`.
    static void Log(const std::string& str, const runtime::Values& param);
    static void LogWarning(const std::string& str, const runtime::Values& param);
    static void LogError(const std::string& str, const runtime::Values& param);
    static void LogException(const std::exception& e);
    static void LogException(const std::string& str, const std::exception& e);

private:
    static void Write(int level, runtime::LogKind kind, const std::string& text);

    static inline std::atomic<int> LogLevel = LogLevel_ERROR;
};
