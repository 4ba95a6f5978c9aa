#pragma once

#include <exception>
#include <string>

// How a C++ error reads to a script. Internal to the bridge.

namespace script {

/// The error's message, followed by its traceback when it has one. What the C++ library says of its own workings
/// (a function's name, an index and a size, a type) is put in plain words, since a script could do nothing with it.
std::string ScriptTextOf(const std::exception& error);

}  // namespace script
