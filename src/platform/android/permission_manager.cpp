/*
 * Keeps the callbacks of one permission request until the Java layer's answer arrives as a native
 * message, then runs the one that fits. The callbacks are static, so SetCallbacks needs no
 * component, but an answer does: Instance() or OnCreate must have put one on an object with the
 * receiver name. The queries and the settings call go straight to Java and leave the callbacks
 * alone.
 */
#include "platform/android/permission_manager.h"

#include "core/scene/object_extensions.h"
#include "platform/android/java_attempt.h"
#include "runtime/loop/application.h"
#include "runtime/scene/scene_object.h"
#include "script/override.h"

using runtime::Application;
using runtime::Console;
using runtime::JavaClass;
using runtime::Platform;
using runtime::SceneObject;

namespace {

constexpr const char* receiverName = "PermissionManager";

}  // namespace

const runtime::Description PermissionManager::description =
    runtime::Describe<PermissionManager, Component>("PermissionManager")
        .Message("HandleAllPermissionsGranted", &PermissionManager::HandleAllPermissionsGranted)
        .Message("HandlePermissionsDenied", &PermissionManager::HandlePermissionsDenied);

PermissionManager::PermissionManager() { OVERRIDABLE_NEW(PermissionManager); }

PermissionManager& PermissionManager::Instance() {
    OVERRIDABLE_STATIC(Instance);
    if (instance) return *instance;
    SceneObject* found = SceneObject::Find(receiverName);
    // An object placed in the scene under this name is reused, so that two objects do not compete
    // for the same messages.
    SceneObject& object = found ? *found : SceneObject::Create(receiverName);
    object.KeepAcrossScenes();
    instance = &object.GetOrAddComponent<PermissionManager>();
    return *instance;
}

void PermissionManager::OnCreate() {
    OVERRIDABLE(OnCreate);
    // A second component gives way before it can take over the instance or the name.
    if (instance) return DropDuplicate(*this);
    instance = this;
    sceneObject().KeepAcrossScenes();
    SetName(receiverName);
    Console::Log("PermissionManager 初始化完成");
}

void PermissionManager::SetCallbacks(OnSuccess onSuccess, OnFailed onFailed) {
    OVERRIDABLE_STATIC(SetCallbacks, onSuccess, onFailed);
    // The callbacks of an earlier request that is still unanswered are discarded without being
    // called.
    currentOnSuccess = std::move(onSuccess);
    currentOnFailed = std::move(onFailed);
}

bool PermissionManager::IsStoragePermissionGranted() {
    OVERRIDABLE(IsStoragePermissionGranted);
    if (Application::platform() != Platform::Android) return true;
    // A failing call gives false, so it reads as "not granted".
    return AttemptJava("PermissionManager: 检查存储权限失败: ",
                       [] { return JavaClass(javaClass).CallStatic<bool>("isStoragePermissionGranted"); });
}

void PermissionManager::OpenAppSettings() {
    OVERRIDABLE(OpenAppSettings);
    if (Application::platform() != Platform::Android) return;
    AttemptJava("PermissionManager: 打开应用设置失败: ", [] { JavaClass(javaClass).CallStatic("openAppSettings"); });
}

void PermissionManager::HandleAllPermissionsGranted(const std::string& message) {
    OVERRIDABLE(HandleAllPermissionsGranted, message);
    Console::Log("PermissionManager: 所有权限都已授予");
    // Both slots are empty before the callback runs. Clearing them afterwards would wipe the
    // callbacks of a request that the callback itself starts.
    currentOnFailed = nullptr;
    if (const OnSuccess callback = std::exchange(currentOnSuccess, nullptr)) callback();
}

void PermissionManager::HandlePermissionsDenied(const std::string& deniedPermissions) {
    OVERRIDABLE(HandlePermissionsDenied, deniedPermissions);
    Console::LogWarning("PermissionManager: 部分权限被拒绝: " + deniedPermissions);
    // The order is the same as for a grant. A repeated answer finds null here and is only logged.
    currentOnSuccess = nullptr;
    if (const OnFailed callback = std::exchange(currentOnFailed, nullptr)) callback(deniedPermissions);
}
