/*
 * Passes login, logout and account queries to static methods of the Java bridge, and raises an
 * event for each answer that comes back as a native message. The bridge and the events are static,
 * so listeners can subscribe before any component exists. OnCreate registers the component, gives
 * its object the receiver name and binds the bridge, and OnStart repeats what is missing. Requests
 * return at once, and their outcome is known only when an event fires.
 */
#include "platform/android/tap_tap_login_manager.h"

#include "core/config/settings.h"
#include "core/scene/object_extensions.h"
#include "platform/android/android_log.h"
#include "platform/android/java_attempt.h"
#include "runtime/scene/scene_object.h"
#include "script/override.h"

using runtime::Console;
using runtime::SceneObject;

namespace {

const std::string receiverName = "TapTapLoginManager";

/// A failure is not logged, since its text might quote the credential.
std::string ReadCredential(const std::optional<runtime::JavaClass>& bridge, const char* getter) {
    // Written out in place of AttemptJava, which would print the exception's message.
    try {
        return bridge ? bridge->CallStatic<std::string>(getter) : "";
    } catch (const runtime::JavaError&) {
        return "";
    }
}

}  // namespace

const runtime::Description TapTapLoginManager::description =
    runtime::Describe<TapTapLoginManager, Component>("TapTapLoginManager")
        .Message("HandleLoginSuccess", &TapTapLoginManager::HandleLoginSuccess)
        .Message("HandleLoginFailed", &TapTapLoginManager::HandleLoginFailed)
        .Message("HandleLoginCancel", &TapTapLoginManager::HandleLoginCancel)
        .Message("HandleLogoutSuccess", &TapTapLoginManager::HandleLogoutSuccess)
        .Message("HandleAgeLimit", &TapTapLoginManager::HandleAgeLimit)
        .Message("OnAndroidLog", &TapTapLoginManager::OnAndroidLog);

TapTapLoginManager::TextEvent::TextEvent() { OVERRIDABLE_NEW(TextEvent); }

// Looks into the snapshot only when there are handlers, and answers 0 for an event without them.
size_t TapTapLoginManager::TextEvent::handlerCount() const {
    OVERRIDABLE(handlerCount);
    return empty() ? 0 : Snapshot()->size();
}

TapTapLoginManager::TapTapLoginManager() { OVERRIDABLE_NEW(TapTapLoginManager); }

TapTapLoginManager& TapTapLoginManager::Instance() {
    OVERRIDABLE_STATIC(Instance);
    if (instance) return *instance;
    SceneObject* object = SceneObject::Find(receiverName);
    // Only a new object is marked here. Register does the same for the object of a component that
    // registers itself.
    if (!object) {
        object = &SceneObject::Create(receiverName);
        object->KeepAcrossScenes();
    }
    instance = &object->GetOrAddComponent<TapTapLoginManager>();
    instance->LogName();
    return *instance;
}

void TapTapLoginManager::OnCreate() {
    OVERRIDABLE(OnCreate);
    // Leaving here keeps a duplicate from replacing the instance or binding the bridge again.
    if (instance) return DropDuplicate(*this);
    Register();
    TakeReceiverName();
    InitializeAndroidBridge();
}

void TapTapLoginManager::OnStart() {
    OVERRIDABLE(OnStart);
    Console::Log("TapTapLoginManager Start被调用");
    // OnCreate normally registers the component. If the reference is empty by now, its steps are
    // repeated.
    if (!instance) {
        Console::LogWarning("TapTapLoginManager实例为空，重新初始化");
        Register();
        InitializeAndroidBridge();
    }
    // Runs on each start, even after OnCreate did the same, so a name changed in between is put
    // right before messages depend on it.
    TakeReceiverName();
}

void TapTapLoginManager::Register() {
    OVERRIDABLE(Register);
    instance = this;
    sceneObject().KeepAcrossScenes();
}

void TapTapLoginManager::TakeReceiverName() {
    OVERRIDABLE(TakeReceiverName);
    // An object called "Login", for example, is renamed with a warning, because answers sent to
    // the receiver name would not reach it.
    if (name() != receiverName) {
        Console::LogWarning("[TapTapLoginManager] 对象名称不正确，将被改名: " + name());
        SetName(receiverName);
    }
    LogName();
}

void TapTapLoginManager::LogName() const {
    OVERRIDABLE(LogName);
    Console::Log("[TapTapLoginManager] 对象名称: " + name());
}

void TapTapLoginManager::InitializeAndroidBridge() {
    OVERRIDABLE(InitializeAndroidBridge);
    AttemptJava("TapTap Android桥接初始化失败: ", [] {
        // Assigned only once the class has been built. If that throws on the first attempt, the
        // optional stays empty, and Login() for instance returns without doing anything.
        tapTapBridge = runtime::JavaClass(Settings::Current().android.tapTapBridge);
        Console::Log("TapTap Android桥接初始化成功");
    });
}

bool TapTapLoginManager::IsLoggedIn() {
    OVERRIDABLE(IsLoggedIn);
    if (!tapTapBridge) return false;
    // A failing call is logged and also gives false, so false does not prove that the user is
    // logged out.
    return AttemptJava("检查登录状态失败: ", [] { return tapTapBridge->CallStatic<bool>("isLoggedIn"); });
}

void TapTapLoginManager::Login() {
    OVERRIDABLE(Login);
    if (!tapTapBridge) return;
    AttemptJava("TapTap登录失败: ", [] {
        // One line before the call and one after it: if the second is absent, the call itself
        // failed. Neither says anything about the outcome of the login.
        Console::Log("TapTap登录请求开始发送");
        tapTapBridge->CallStatic("login");
        Console::Log("TapTap登录请求已发送");
    });
}

void TapTapLoginManager::Logout() {
    OVERRIDABLE(Logout);
    if (!tapTapBridge) return;
    AttemptJava("TapTap登出失败: ", [] {
        tapTapBridge->CallStatic("logout");
        Console::Log("TapTap登出请求已发送");
    });
}

std::string TapTapLoginManager::GetOpenId() {
    OVERRIDABLE(GetOpenId);
    if (!tapTapBridge) return "";
    return AttemptJava("获取用户ID失败: ", [] { return tapTapBridge->CallStatic<std::string>("getOpenId"); });
}

// A missing bridge and a failing call both give "" with nothing in the console, so callers have to
// check for an empty result.
std::string TapTapLoginManager::GetKid() {
    OVERRIDABLE(GetKid);
    return ReadCredential(tapTapBridge, "getKid");
}

std::string TapTapLoginManager::GetMacKey() {
    OVERRIDABLE(GetMacKey);
    return ReadCredential(tapTapBridge, "getMacKey");
}

void TapTapLoginManager::HandleLoginSuccess(const std::string& openId) {
    OVERRIDABLE(HandleLoginSuccess, openId);
    Console::Log("[TapTapLoginManager] 登录成功回调被调用，用户ID: " + openId);
    LogName();
    // Logged before the event is raised, so that a login nobody listens for shows up as a count of
    // 0.
    Console::Log("[TapTapLoginManager] 事件监听器数量: " + std::to_string(OnLoginSuccess.handlerCount()));
    OnLoginSuccess(openId);
    Console::Log("[TapTapLoginManager] 登录成功事件已触发");
}

// Reaches listeners of OnLoginFailed only. A cancelled login has its own handler and event and is
// not reported as an error.
void TapTapLoginManager::HandleLoginFailed(const std::string& error) {
    OVERRIDABLE(HandleLoginFailed, error);
    Console::LogError("[TapTapLoginManager] 登录失败回调被调用，错误: " + error);
    LogName();
    OnLoginFailed(error);
}

void TapTapLoginManager::HandleLoginCancel() {
    OVERRIDABLE(HandleLoginCancel);
    Console::Log("[TapTapLoginManager] 登录取消回调被调用");
    LogName();
    OnLoginCancel();
}

void TapTapLoginManager::HandleLogoutSuccess() {
    OVERRIDABLE(HandleLogoutSuccess);
    Console::Log("TapTap登出成功");
    OnLogoutSuccess();
}

// The age limit is likewise an event of its own, so code that must react to it has to subscribe to
// OnAgeLimit.
void TapTapLoginManager::HandleAgeLimit() {
    OVERRIDABLE(HandleAgeLimit);
    Console::Log("处理年龄限制");
    OnAgeLimit();
}

void TapTapLoginManager::OnAndroidLog(const std::string& logData) {
    OVERRIDABLE(OnAndroidLog, logData);
    RelayAndroidLog(logData);
}
