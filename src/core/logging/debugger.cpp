/*
 * Sends each line to one of two places by its level: to the console, or to the listeners of
 * `logMessageReceived` when the level holds it back. The plain and the formatted calls end in
 * `Write`. The exception calls make the same choice themselves, because they have a stack trace to
 * hand on.
 */
#include "core/logging/debugger.h"

#include <fmt/core.h>

#include "core/text/composite_format.h"
#include "runtime/loop/time.h"
#include "script/override.h"

using runtime::Console;
using runtime::LogKind;

Debugger::Debugger() { OVERRIDABLE_NEW(Debugger); }

void Debugger::SetLogLevel(int level) {
    OVERRIDABLE_STATIC(SetLogLevel, level);
    LogLevel = level;
}

runtime::LogEvent& Debugger::logMessageReceived() {
    // Made on the first call, so code that runs during static initialisation can already
    // subscribe.
    static runtime::LogEvent s_LogCallbackHandler;
    return s_LogCallbackHandler;
}

std::string Debugger::GetNowTitle() {
    OVERRIDABLE_STATIC(GetNowTitle);
    const auto now = runtime::LocalTime::Now();
    // Padded to seven digits, so 12000 reads ".0012000"; a zero fraction drops the dot as well.
    const std::string fraction = now.fraction == 0 ? "" : fmt::format(".{:07}", now.fraction);
    return fmt::format("[{:02}:{:02}:{:02}{}] ", now.hour, now.minute, now.second, fraction);
}

void Debugger::Log(const runtime::Value& message) {
    OVERRIDABLE_STATIC(Log, message);
    Write(LogLevel_LOG, LogKind::Info, message.ToText());
}

void Debugger::LogWarning(const runtime::Value& message) {
    OVERRIDABLE_STATIC(LogWarning, message);
    Write(LogLevel_WARN, LogKind::Warning, message.ToText());
}

void Debugger::LogError(const runtime::Value& message) {
    OVERRIDABLE_STATIC(LogError, message);
    Write(LogLevel_ERROR, LogKind::Error, message.ToText());
}

void Debugger::Log(const std::string& str, const runtime::Values& param) {
    OVERRIDABLE_STATIC(Log, str, param);
    Write(LogLevel_LOG, LogKind::Info, FormatComposite(str, param));
}

void Debugger::LogWarning(const std::string& str, const runtime::Values& param) {
    OVERRIDABLE_STATIC(LogWarning, str, param);
    Write(LogLevel_WARN, LogKind::Warning, FormatComposite(str, param));
}

void Debugger::LogError(const std::string& str, const runtime::Values& param) {
    OVERRIDABLE_STATIC(LogError, str, param);
    Write(LogLevel_ERROR, LogKind::Error, FormatComposite(str, param));
}

void Debugger::LogException(const std::exception& e) {
    OVERRIDABLE_STATIC(LogException, e);
    if (!logEnabled) return;
    // The starting level 0 admits exceptions (-1); it takes a level below -1 to send them to the
    // listeners.
    if (LogLevel >= LogLevel_EXCEPTION) return Console::LogException(e);
    logMessageReceived().RaiseGuarded(e.what(), runtime::StackTraceOf(e), LogKind::Exception);
}

void Debugger::LogException(const std::string& str, const std::exception& e) {
    OVERRIDABLE_STATIC(LogException, str, e);
    if (!logEnabled) return;
    // Joined without a separator, so the text has to bring its own, as in "Load failed: ".
    if (LogLevel >= LogLevel_EXCEPTION) return Console::LogError(str + e.what());
    logMessageReceived().RaiseGuarded(str, runtime::StackTraceOf(e), LogKind::Exception);
}

void Debugger::Write(int level, LogKind kind, const std::string& text) {
    OVERRIDABLE_STATIC(Write, level, kind, text);
    if (!logEnabled) return;
    // Level 1 lets errors (0) and warnings (1) through and holds back plain lines (2). Listeners
    // get the text without the time.
    if (LogLevel >= level) return Console::Write(kind, GetNowTitle() + text);
    logMessageReceived().RaiseGuarded(text, "", kind);
}
