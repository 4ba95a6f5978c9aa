#pragma once

#include "runtime/base/console.h"
#include "runtime/java/java.h"

/// Gives what the steps give. When a Java call among them fails, the console gets its message behind `failure`, as
/// an error, and the result is false, 0 or "".
template <class Steps>
auto AttemptJava(const char* failure, const Steps& steps) -> decltype(steps()) {
    try {
        return steps();
    } catch (const runtime::JavaError& error) {
        runtime::Console::LogError(failure + std::string(error.what()));
        return decltype(steps())();
    }
}
