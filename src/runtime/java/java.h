#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "runtime/base/error.h"

// Handles on the classes and objects of the app's Java layer. For the main thread only.
//
// A public method is found by its name and the types of the arguments: `bool`, `int`, `float`, a text for a
// `String`, `JavaBytes` for a `byte[]`, a `JavaObject`, or `nullptr` for any null. The same types serve as results,
// where a null reads as an empty one. Every failure is a `JavaError`.

class _jobject;

namespace runtime {

/// A Java exception, or a class or member that is not there. The stack trace begins with the exception's type.
class JavaError : public TracedError {
public:
    using TracedError::TracedError;
};

struct JavaBytes {
    std::string bytes;
};

class JavaObject;
using JavaValue = std::variant<std::nullptr_t, bool, int, float, std::string, JavaBytes, JavaObject>;

/// Keeps a Java object alive. Copies share it.
class JavaObject {
public:
    JavaObject() = default;
    /// Null makes an empty handle.
    explicit JavaObject(_jobject* object);

    explicit operator bool() const { return reference_ != nullptr; }
    _jobject* get() const { return reference_.get(); }

    template <class R = void, class... Arguments>
    R Call(const std::string& method, const Arguments&... arguments) const;

private:
    JavaValue Invoke(const std::string& method, const std::vector<JavaValue>& arguments) const;

    std::shared_ptr<_jobject> reference_;
};

class JavaClass {
public:
    /// By its name with points. Without a Java layer, every class is missing.
    explicit JavaClass(const std::string& name);

    /// An instance, made by the constructor without arguments.
    JavaObject New() const;

    template <class R = void, class... Arguments>
    R CallStatic(const std::string& method, const Arguments&... arguments) const {
        return As<R>(Invoke(method, {JavaValue(arguments)...}), method);
    }
    template <class R>
    R GetStatic(const std::string& field) const {
        return As<R>(ReadField(field), field);
    }

private:
    friend class JavaObject;

    template <class R>
    static R As(JavaValue value, const std::string& member) {
        if constexpr (!std::is_void_v<R>) {
            if (R* result = std::get_if<R>(&value)) return std::move(*result);
            if (std::is_class_v<R> && std::holds_alternative<std::nullptr_t>(value)) return {};
            throw JavaError("the Java member '" + member + "' is not of the expected type", "");
        }
    }

    JavaValue Invoke(const std::string& method, const std::vector<JavaValue>& arguments) const;
    JavaValue ReadField(const std::string& field) const;

    JavaObject class_;
};

/// The app's current activity.
JavaObject CurrentActivity();

template <class R, class... Arguments>
R JavaObject::Call(const std::string& method, const Arguments&... arguments) const {
    return JavaClass::As<R>(Invoke(method, {JavaValue(arguments)...}), method);
}

}  // namespace runtime
