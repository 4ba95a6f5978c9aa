#pragma once

#include <stdexcept>

#include "runtime/base/value.h"

namespace runtime {

class JsonError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Reads JSON text into plain values and `Table`s. Throws `JsonError`, naming the line.
Value ParseJson(std::string_view text);

enum class JsonStyle { Compact, Indented };

/// Writes plain values, collections and the fields of described objects. Throws `JsonError` for anything else,
/// and for data that holds itself.
std::string ToJson(const Value& value, JsonStyle style = JsonStyle::Compact);

}  // namespace runtime
