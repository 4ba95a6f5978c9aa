#pragma once

#include <cstdlib>

#include "core/config/settings.h"
#include "runtime/java/java.h"
#include "runtime/java/java_vm.h"
#include "support/process.h"

/// Gives the test a real Java machine, which checks every JNI call, with the stand-in layer of this folder.
class JavaLayer {
public:
    using Text = const std::string&;

    /// The settings that name the layer.
    static std::string LayerSettings() {
        return R"({"android": {"sdkObject": "qx.test.SdkObject", "mainObject": "qx.test.MainObject",
            "tapTapBridge": "qx.test.LoginBridge", "webViewRegistration": "register", "classPath": ")" +
               Built("tests/layer.jar") + "\"}}";
    }

    /// For a machine that this process or a program that it starts loads later.
    static void CheckEveryCall() { ::setenv("JAVA_TOOL_OPTIONS", "-Xcheck:jni -Xint -XX:+UseSerialGC -Xmx64m", 1); }

    JavaLayer() {
        CheckEveryCall();
        Settings::Current().Merge(LayerSettings(), "the layer's settings");
        runtime::JavaVm::SetClassPath(Settings::Current().android.classPath);
    }

    /// The calls that the layer has had since the last time, as "login() Show(true)". Bytes read as "#00ff".
    static std::string Calls() { return Recorder().CallStatic<std::string>("takeCalls"); }
    /// These two each arrange for one call of the method, in turn.
    static void Answer(Text method, Text object, Text message, Text argument = "") {
        Recorder().CallStatic("answer", method, object, message, argument);
    }
    static void Fail(Text method, Text message) { Recorder().CallStatic("fail", method, message); }
    /// From a Java thread.
    static void Send(Text object, Text message, Text argument = "") {
        Recorder().CallStatic("send", object, message, argument);
    }

private:
    static runtime::JavaClass Recorder() { return runtime::JavaClass("qx.test.Recorder"); }
};
