#pragma once

#include <string>

struct JNIEnv_;

namespace runtime {

/// The Java machine that runs the app's Java layer. Its library is loaded by the first Java call, and only when a
/// class path has been set. At shutdown the machine stops delivering the layer's messages and is left to end with the
/// process: neither the layer's threads nor its shutdown hooks are waited for.
class JavaVm {
public:
    /// The class through which the layer meets the engine; docs/android.md describes it.
    static constexpr const char* playerClass = "qx.runtime.Player";

    /// Folders and jar files, divided by ":". Empty for no Java layer.
    static void SetClassPath(std::string classPath);

    /// Starts the machine on the first call. Gives "" while it runs, and otherwise the reason why it does not.
    static const std::string& Start();
    /// The main thread's way into the machine; null unless it runs.
    static JNIEnv_* env();
};

}  // namespace runtime
