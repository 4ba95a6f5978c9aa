/*
 * Puts the tag in front of a value or a point and passes the finished text to `Debugger`, whose
 * one-argument calls do no formatting, so braces in the text stay as they are.
 */
#include "core/logging/log_tool.h"

#include <fmt/core.h>

#include "core/logging/debugger.h"
#include "script/override.h"

namespace {

// Two decimals each: (1, 2.5, -3) reads "(1.00, 2.50, -3.00)".
std::string TextOf(runtime::Vector3 point) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", point.x, point.y, point.z);
}

}  // namespace

void LogTool::Log(const runtime::Value& value) {
    OVERRIDABLE_STATIC(Log, value);
    Debugger::Log(szTag + value.ToText());
}

void LogTool::Log(runtime::Vector3 vecPoint) {
    OVERRIDABLE_STATIC(Log, vecPoint);
    Debugger::Log(szTag + TextOf(vecPoint));
}

void LogTool::LogError(const runtime::Value& value) {
    OVERRIDABLE_STATIC(LogError, value);
    Debugger::LogError(szTag + value.ToText());
}

void LogTool::LogError(runtime::Vector3 vecPoint) {
    OVERRIDABLE_STATIC(LogError, vecPoint);
    Debugger::LogError(szTag + TextOf(vecPoint));
}
