#pragma once

#include <string>

#include "runtime/base/math.h"
#include "runtime/base/value.h"

/// Shorthands over `Debugger` that put `szTag` in front of a text, a whole number or a point.
class LogTool {
public:
    static inline std::string szTag = "----";

    static void Log(const runtime::Value& value);
    static void Log(runtime::Vector3 vecPoint);
    static void LogError(const runtime::Value& value);
    static void LogError(runtime::Vector3 vecPoint);
};
