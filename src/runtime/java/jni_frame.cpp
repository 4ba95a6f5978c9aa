/*
 * Wraps raw JNI so that each frame owns its local references and a Java exception becomes a
 * `JavaError`. The constructor pushes a local frame that the destructor pops, and the helpers pass
 * their results through `Check`, which clears a pending exception and has `Describe` build the
 * error from it with more JNI calls. Frames nest, and a local reference is valid only until the
 * frame it was made in ends.
 */
#include "runtime/java/jni_frame.h"

#include "runtime/base/scoped.h"
#include "runtime/base/strings.h"
#include "runtime/java/java_vm.h"

namespace runtime {

std::string TextOf(JNIEnv& env, jobject text) {
    if (!text) return "";
    const auto string = static_cast<jstring>(text);
    const jsize length = env.GetStringLength(string);
    std::u16string units(length, u'\0');
    env.GetStringRegion(string, 0, length, reinterpret_cast<jchar*>(units.data()));
    return ToUtf8(units);
}

JniFrame::JniFrame() : env_(JavaVm::env()) {
    constexpr jint localReferences = 64;
    if (!env_) throw JavaError("the Java machine is not running", "");
    if (env_->PushLocalFrame(localReferences) == JNI_OK) return;
    // Nothing was pushed here, and since the constructor throws, the destructor does not run and
    // pop a frame that is not there.
    env_->ExceptionClear();
    throw JavaError("the Java machine is out of memory", "");
}

void JniFrame::Check() {
    if (!env_->ExceptionCheck()) return;
    const jthrowable thrown = env_->ExceptionOccurred();
    // Cleared first, since few JNI calls are allowed while an exception is pending. `thrown`
    // remains valid as a local reference.
    env_->ExceptionClear();
    // Describing makes checked calls itself; one that throws would otherwise lead back into
    // `Describe`, possibly without end.
    if (describing_) throw JavaError("a Java exception that cannot be described", "");
    throw Describe(thrown);
}

JavaError JniFrame::Describe(jthrowable thrown) {
    const ScopedValue describing(describing_, true);
    const jobject trace = New(FindClass("java.io.StringWriter"), "()V");
    const jobject printer = New(FindClass("java.io.PrintWriter"), "(Ljava/io/Writer;)V", trace);
    env_->CallVoidMethod(thrown, MethodOf(thrown, "printStackTrace", "(Ljava/io/PrintWriter;)V"), printer);
    Check();
    const std::string message = CallText(thrown, "getMessage");
    return {message.empty() ? CallText(thrown, "toString") : message, std::string(Trim(CallText(trace, "toString")))};
}

jclass JniFrame::FindClass(const std::string& name) {
    // Turns "java.lang.String" into "java/lang/String"; the array name "[B" has no points and
    // stays as it is.
    return Checked(env_->FindClass(ReplaceAll(name, ".", "/").c_str()));
}

jmethodID JniFrame::MethodOf(jobject object, const char* name, const char* signature) {
    return Checked(env_->GetMethodID(env_->GetObjectClass(object), name, signature));
}

std::string JniFrame::CallText(jobject object, const char* name) {
    return ReadText(CallObject(object, name, "()Ljava/lang/String;"));
}

jstring JniFrame::NewText(std::string_view text) {
    const std::u16string units = ToUtf16(text);
    return Checked(env_->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size())));
}

jbyteArray JniFrame::NewBytes(std::string_view bytes) {
    const auto size = static_cast<jsize>(bytes.size());
    const jbyteArray array = Checked(env_->NewByteArray(size));
    env_->SetByteArrayRegion(array, 0, size, reinterpret_cast<const jbyte*>(bytes.data()));
    return Checked(array);
}

std::string JniFrame::ReadBytes(jbyteArray array) {
    const jsize size = env_->GetArrayLength(array);
    std::string bytes(size, '\0');
    env_->GetByteArrayRegion(array, 0, size, reinterpret_cast<jbyte*>(bytes.data()));
    return Checked(std::move(bytes));
}

}  // namespace runtime
