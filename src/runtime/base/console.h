#pragma once

#include <string>

#include "runtime/base/event.h"

namespace runtime {

enum class LogKind { Error = 0, Warning = 2, Info = 3, Exception = 4 };

/// Takes a line's text, its stack trace and its kind.
using LogEvent = Event<const std::string&, const std::string&, LogKind>;

/// The log console: standard error, and whoever listens. Any thread may write to it.
class Console {
public:
    static void Log(const std::string& text) { Write(LogKind::Info, text); }
    static void LogWarning(const std::string& text) { Write(LogKind::Warning, text); }
    static void LogError(const std::string& text) { Write(LogKind::Error, text); }
    static void LogException(const std::exception& error);
    static void Write(LogKind kind, const std::string& text, const std::string& stackTrace = "");

    /// Listeners run on the thread that logged. What they log themselves is not handed to them.
    static LogEvent& messageReceived();
    /// With false, lines reach the listeners only.
    static void SetEcho(bool echo);
};

}  // namespace runtime
