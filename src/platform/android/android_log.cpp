/*
 * Splits each line at its first bar and sends the rest to the console by the one-letter level in
 * front.
 */
#include "platform/android/android_log.h"

#include "runtime/base/console.h"

using runtime::Console;

void RelayAndroidLog(const std::string& logData) {
    Console::Log("Shell收到Android日志: " + logData);
    if (logData.empty()) return Console::LogWarning("Shell收到空的Android日志");
    const size_t bar = logData.find('|');
    if (bar == std::string::npos) return Console::LogWarning("Shell收到格式错误的Android日志: " + logData);

    // Later bars belong to the text: "E|a|b" is an error reading "a|b". A level other than these
    // four falls through to a plain log.
    const std::string level = logData.substr(0, bar);
    const std::string text = logData.substr(bar + 1);
    if (level == "D") return Console::Log("Android Debug: " + text);
    if (level == "I") return Console::Log("Android Info: " + text);
    if (level == "W") return Console::LogWarning("Android Warning: " + text);
    if (level == "E") return Console::LogError("Android Error: " + text);
    Console::Log("Android Log: " + text);
}
