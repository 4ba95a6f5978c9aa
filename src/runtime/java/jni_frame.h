#pragma once

#include <jni.h>

#include "runtime/java/java.h"

// For this folder only: everyone else uses the handles of java.h.

namespace runtime {

/// "" for null. It goes by UTF-16, since the machine's own UTF-8 differs from the standard one beyond U+FFFF.
std::string TextOf(JNIEnv& env, jobject text);

/// A stretch of JNI calls on the main thread. The local references made during its life are released at its end,
/// and its operations turn a Java exception into a `JavaError`.
class JniFrame {
public:
    JniFrame();
    JniFrame(const JniFrame&) = delete;
    JniFrame& operator=(const JniFrame&) = delete;
    ~JniFrame() { env_->PopLocalFrame(nullptr); }

    JNIEnv* operator->() const { return env_; }

    /// Throws the pending exception, if there is one.
    void Check();
    template <class T>
    T Checked(T result) {
        Check();
        return result;
    }

    /// By its name with points.
    jclass FindClass(const std::string& name);
    jmethodID MethodOf(jobject object, const char* name, const char* signature);

    template <class... Arguments>
    jobject New(jclass type, const char* signature, Arguments... arguments) {
        return Checked(env_->NewObject(type, Checked(env_->GetMethodID(type, "<init>", signature)), arguments...));
    }
    template <class... Arguments>
    jobject CallObject(jobject object, const char* name, const char* signature, Arguments... arguments) {
        return Checked(env_->CallObjectMethod(object, MethodOf(object, name, signature), arguments...));
    }
    /// Calls a method that takes nothing and gives a text.
    std::string CallText(jobject object, const char* name);

    jstring NewText(std::string_view text);
    jbyteArray NewBytes(std::string_view bytes);
    std::string ReadText(jobject text) { return TextOf(*env_, text); }
    std::string ReadBytes(jbyteArray array);

private:
    JavaError Describe(jthrowable thrown);

    JNIEnv* env_;
    bool describing_ = false;
};

}  // namespace runtime
