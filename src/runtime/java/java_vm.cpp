#include "runtime/java/java_vm.h"

#include <atomic>
#include <thread>

#include <dlfcn.h>

#include "runtime/base/console.h"
#include "runtime/java/jni_frame.h"
#include "runtime/loop/loop.h"

namespace runtime {
namespace {

std::string layerClassPath;
std::string whyNotRunning;
bool hasBeenStarted = false;
JavaVM* machine = nullptr;
JNIEnv* mainEnv = nullptr;

// The layer's threads outlive the shell's state, so the way in from them holds nothing that the end of the process
// destroys.
std::atomic<bool> isTakingMessages = false;
std::atomic<int> messagesUnderWay = 0;

void JNICALL SendMessage(JNIEnv* env, jclass, jstring object, jstring message, jstring argument) noexcept {
    // Counted before the look at the flag, so that the end can wait for the messages that are already past it.
    ++messagesUnderWay;
    if (isTakingMessages) Loop::PostNativeMessage(TextOf(*env, object), TextOf(*env, message), TextOf(*env, argument));
    --messagesUnderWay;
}

void RegisterSendMessage() {
    std::string name = "sendMessage";
    std::string signature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    const JNINativeMethod method{name.data(), signature.data(), reinterpret_cast<void*>(&SendMessage)};
    JniFrame frame;
    frame->RegisterNatives(frame.FindClass(JavaVm::playerClass), &method, 1);
    frame.Check();
}

/// The main thread leaves the machine, which ends with the process. Destroying it would wait for every thread of the
/// layer that is not a daemon and then for the layer's shutdown hooks, and any of them may never end.
void Stop() {
    isTakingMessages = false;
    while (messagesUnderWay > 0) std::this_thread::yield();
    mainEnv = nullptr;
    whyNotRunning = "the Java machine has ended";
    machine->DetachCurrentThread();
}

void CreateMachine() {
    // Never closed: the library cannot be unloaded once it has run.
    void* library = ::dlopen(QX_JAVA_HOME "/lib/server/libjvm.so", RTLD_NOW);
    void* create = library ? ::dlsym(library, "JNI_CreateJavaVM") : nullptr;
    if (!create) throw std::runtime_error(::dlerror());

    std::string texts[] = {
        "-Djava.class.path=" + layerClassPath,
        "-Xrs",              // The signals that ask for an end stay ours.
        "-Xss8m",            // The machine cuts the main thread's stack down to this size.
        "-XX:-UsePerfData",  // It would keep a file outside the data folder.
    };
    std::vector<JavaVMOption> options;
    for (std::string& text : texts) options.push_back({text.data(), nullptr});
    JavaVMInitArgs arguments{JNI_VERSION_1_6, static_cast<jint>(options.size()), options.data(), JNI_FALSE};
    void* env = nullptr;
    const jint status = reinterpret_cast<decltype(&JNI_CreateJavaVM)>(create)(&machine, &env, &arguments);
    if (status != JNI_OK) throw std::runtime_error("status " + std::to_string(status));
    mainEnv = static_cast<JNIEnv*>(env);
    isTakingMessages = true;
    Loop::On(Phase::Shutdown).Add(Stop);
}

}  // namespace

void JavaVm::SetClassPath(std::string classPath) { layerClassPath = std::move(classPath); }

const std::string& JavaVm::Start() {
    static const std::string noLayer = "no Java layer is configured";
    if (layerClassPath.empty()) return noLayer;
    if (std::exchange(hasBeenStarted, true)) return whyNotRunning;
    try {
        CreateMachine();
        RegisterSendMessage();
    } catch (const JavaError& error) {
        Console::LogError("the Java layer cannot send messages: " + FullTextOf(error));
    } catch (const std::runtime_error& error) {
        whyNotRunning = std::string("the Java machine did not start: ") + error.what();
    }
    return whyNotRunning;
}

JNIEnv* JavaVm::env() { return mainEnv; }

}  // namespace runtime
