#pragma once

#include <functional>

#include "runtime/scene/component.h"

/// Receives the Java layer's answer to a request for runtime permissions, and hands it to the request's callbacks.
class PermissionManager final : public runtime::Component {
public:
    using OnSuccess = std::function<void()>;
    /// Takes the denied permissions.
    using OnFailed = std::function<void(const std::string&)>;

    static const runtime::Description description;
    static constexpr const char* javaClass = "com.kolvar.tqvb.PermissionManager";

    PermissionManager();
    static PermissionManager& Instance();

    /// Replaces those of the pending request. At most one of them runs, once, and may start another request.
    static void SetCallbacks(OnSuccess onSuccess, OnFailed onFailed);
    /// Always true off Android.
    bool IsStoragePermissionGranted();
    void OpenAppSettings();

    // The native messages.
    void HandleAllPermissionsGranted(const std::string& message);
    void HandlePermissionsDenied(const std::string& deniedPermissions);

private:
    void OnCreate() override;

    static inline runtime::Ref<PermissionManager> instance;
    static inline OnSuccess currentOnSuccess;
    static inline OnFailed currentOnFailed;
};
