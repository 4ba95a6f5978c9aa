#pragma once

#include <atomic>

#include "runtime/base/event.h"

namespace Engine {

/// Bits of `Debuger::LogMask`.
enum class LogFlag { None = 0, Log = 1, LogWarn = 2, LogError = 4, EditLogError = 8, All = 2147483647 };

/// The tagged logger: it marks each line with its level, holds back repeats of an error, and writes errors to one
/// file per run in the data folder's "Log". Any thread may log, and logging never throws.
class Debuger {
public:
    static inline std::atomic<Engine::LogFlag> LogMask = Engine::LogFlag::All;
    /// For the scripts; the logger itself does not use it.
    static std::string& LogFileDir();
    /// Told of every line that passes the mask, on the thread that logged it.
    static runtime::Event<const std::string&>& LogDelegate();

    /// Each takes a format text; see `FormatComposite`.
    static void Log(const std::string& log, const runtime::Values& args = {});
    static void LogWarning(const std::string& log, const runtime::Values& args = {});
    static void LogError(const std::string& log, const runtime::Values& args = {});
    /// To the file only.
    static void EditLogError(const std::string& log, const runtime::Values& args = {});
    static void LogFlag(Engine::LogFlag flag, const std::string& log, const runtime::Values& args = {});

    static void WriteToLogFile(const std::string& message, bool showStack, const std::string& colorLog = "black");
    /// Switches the file output.
    static void SetOnOffState(bool state);
    static void AddCacheLog(const std::string& message, const std::string& tagTitle);
    static void ClearCacheLog();
    /// The calling script functions, outermost first, as "Main()->Load()", back to the first native frame (a
    /// `pcall`, say), since native frames have no positions.
    static std::string GetStackTraceModelName();
    static std::string GetSystemTimeString();

private:
    /// "" for a repeat that is held back.
    static std::string GetValidLog(const std::string& content);
    /// A hook for error reporting, for a script to override.
    static void ReportingLog(const std::string& message);
    static void ClearRedundancyFile();
};

/// The logger's four calls with the class of an object in front.
class DebugerExtension {
public:
    static void Log(const runtime::Object& obj, const std::string& log, const runtime::Values& args = {});
    static void LogWarning(const runtime::Object& obj, const std::string& log, const runtime::Values& args = {});
    static void LogError(const runtime::Object& obj, const std::string& log, const runtime::Values& args = {});
    static void EditLogError(const runtime::Object& obj, const std::string& log, const runtime::Values& args = {});
    static std::string GetObjectName(const runtime::Object& obj);
};

}  // namespace Engine
