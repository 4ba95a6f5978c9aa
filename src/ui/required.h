#pragma once

#include <stdexcept>
#include <string>

/// What a pointer or a `Ref` leads to. When a template has left it out, throws an error that names it.
auto& Required(const auto& pointer, const char* what) {
    if (!pointer) throw std::runtime_error(std::string(what) + " is missing");
    return *pointer;
}
