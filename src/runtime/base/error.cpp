/*
 * Finds out at run time whether an exception carries a stack trace, adds that trace to its message
 * when there is one, and sends unhandled errors to the console.
 */
#include "runtime/base/error.h"

#include "runtime/base/console.h"

namespace runtime {

std::string StackTraceOf(const std::exception& error) {
    const auto* traced = dynamic_cast<const TracedError*>(&error);
    return traced ? traced->stackTrace() : "";
}

std::string FullTextOf(const std::exception& error) {
    const std::string trace = StackTraceOf(error);
    return trace.empty() ? error.what() : error.what() + ("\n" + trace);
}

void ReportUnhandled(const std::exception& error) { Console::LogException(error); }

}  // namespace runtime
