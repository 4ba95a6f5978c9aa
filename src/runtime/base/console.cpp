#include "runtime/base/console.h"

#include <cstdio>

namespace runtime {
namespace {

std::atomic<bool> echoes = true;

const char* LabelOf(LogKind kind) {
    if (kind == LogKind::Info) return "";
    return kind == LogKind::Warning ? "warning: " : "error: ";
}

}  // namespace

void Console::LogException(const std::exception& error) {
    Write(LogKind::Exception, error.what(), StackTraceOf(error));
}

void Console::Write(LogKind kind, const std::string& text, const std::string& stackTrace) {
    if (echoes) {
        // One write, so that lines from different threads do not mingle.
        const std::string line = LabelOf(kind) + text + (stackTrace.empty() ? "" : "\n" + stackTrace) + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    thread_local bool notifying = false;
    if (std::exchange(notifying, true)) return;
    messageReceived().RaiseGuarded(text, stackTrace, kind);
    notifying = false;
}

LogEvent& Console::messageReceived() {
    // Never destroyed: static objects may log while the program ends.
    static auto& event = *new LogEvent;
    return event;
}

void Console::SetEcho(bool echo) { echoes = echo; }

}  // namespace runtime
