/*
 * Turns a C++ exception into text for a script: known types get a fixed phrase, library wording is
 * recognised and replaced, and other messages pass unchanged. `ScriptTextOf` then appends the
 * stack trace, if there is one.
 */
#include "script/error_text.h"

#include <any>
#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <variant>

#include "runtime/base/error.h"

namespace script {
namespace {

/// The library's texts name the function that threw, as in "basic_string::at: __n (which is 3) >= ..." or "stoi".
bool IsLibraryText(std::string_view text) {
    size_t name = 0;
    while (name < text.size() && (std::isalnum(static_cast<unsigned char>(text[name])) || text[name] == '_')) ++name;
    // "vector::_M_range_check: ..." matches through `vector` and the "::" after it. A message of
    // the shell's own that starts this way is replaced as well, so one meant for scripts should
    // begin differently.
    if (name > 0 && text.substr(name).starts_with("::")) return true;
    if (text.starts_with("cannot create std::") || text.starts_with("basic_string")) return true;
    for (const char* converter : {"stoi", "stol", "stoll", "stoul", "stoull", "stof", "stod", "stold"}) {
        // Compared whole, so a longer message that merely begins with "stoi" is kept.
        if (text == converter) return true;
    }
    return false;
}

template <class T>
bool Is(const std::exception& error) {
    return dynamic_cast<const T*>(&error) != nullptr;
}

std::string PlainText(const std::exception& error) {
    if (Is<std::bad_alloc>(error)) return "out of memory";
    if (Is<std::bad_function_call>(error)) return "a callback is missing";
    if (Is<std::bad_optional_access>(error)) return "a value is missing";
    // `std::bad_any_cast` derives from `std::bad_cast` and is caught here too.
    if (Is<std::bad_cast>(error) || Is<std::bad_variant_access>(error)) return "a value is of the wrong kind";
    if (Is<std::bad_weak_ptr>(error)) return "the object is only lent and cannot be kept";
    // Built from the code and the first path, since the wording of `what()` varies between
    // libraries.
    if (const auto* file = dynamic_cast<const std::filesystem::filesystem_error*>(&error)) {
        const std::string reason = file->code().message();
        return file->path1().empty() ? reason : file->path1().string() + ": " + reason;
    }
    const std::string text = error.what();
    if (!IsLibraryText(text)) return text;
    const bool isConversion = text.starts_with("sto");
    // The type decides together with the text: "stoi" is out of range for a number too large, but
    // an invalid argument for "abc".
    if (Is<std::out_of_range>(error)) {
        if (isConversion) return "the number is out of range";
        // A map's says only "map::at"; a sequence's goes on to give the index and the size.
        return text.ends_with("::at") ? "there is no entry with that key" : "a position is outside the data";
    }
    if (Is<std::invalid_argument>(error) && isConversion) return "not a number";
    if (Is<std::length_error>(error)) return "the data would be too long";
    return "an internal error";
}

}  // namespace

std::string ScriptTextOf(const std::exception& error) {
    const std::string trace = runtime::StackTraceOf(error);
    return trace.empty() ? PlainText(error) : PlainText(error) + "\n" + trace;
}

}  // namespace script
