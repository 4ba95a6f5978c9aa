#pragma once

#include <stdexcept>
#include <string>

namespace runtime {

/// An error that knows where it came from, such as one raised by a script.
class TracedError : public std::runtime_error {
public:
    TracedError(const std::string& message, std::string stackTrace)
        : runtime_error(message), stackTrace_(std::move(stackTrace)) {}

    const std::string& stackTrace() const { return stackTrace_; }

private:
    std::string stackTrace_;
};

/// "" for an error that carries none.
std::string StackTraceOf(const std::exception& error);
/// The message, followed by the stack trace when there is one.
std::string FullTextOf(const std::exception& error);

void ReportUnhandled(const std::exception& error);

/// Runs a callback whose failure must not take the caller down: an error goes to the console.
template <class Body>
void Guarded(const Body& body) {
    try {
        body();
    } catch (const std::exception& error) {
        ReportUnhandled(error);
    }
}

}  // namespace runtime
