#pragma once

#include <optional>

#include "runtime/base/event.h"
#include "runtime/java/java.h"
#include "runtime/scene/component.h"

/// Forwards login and logout to the Java layer's TapTap bridge, and raises its answers as events. It keeps no login
/// state. Without the bridge, requests do nothing and queries give false or "".
class TapTapLoginManager final : public runtime::Component {
public:
    class TextEvent : public runtime::Event<const std::string&> {
    public:
        TextEvent();

        size_t handlerCount() const;
    };

    static const runtime::Description description;

    /// (open id)
    static inline TextEvent OnLoginSuccess;
    /// (error text)
    static inline TextEvent OnLoginFailed;
    static inline runtime::Event<> OnLoginCancel, OnLogoutSuccess, OnAgeLimit;

    TapTapLoginManager();
    static TapTapLoginManager& Instance();

    void InitializeAndroidBridge();
    bool IsLoggedIn();
    void Login();
    void Logout();
    std::string GetOpenId();
    /// These two are credentials: never log them.
    std::string GetKid();
    std::string GetMacKey();

    // The native messages.
    void HandleLoginSuccess(const std::string& openId);
    void HandleLoginFailed(const std::string& error);
    void HandleLoginCancel();
    void HandleLogoutSuccess();
    void HandleAgeLimit();
    void OnAndroidLog(const std::string& logData);

private:
    void OnCreate() override;
    void OnStart() override;

    void Register();
    /// Native messages find their receiver by its name.
    void TakeReceiverName();
    void LogName() const;

    static inline runtime::Ref<TapTapLoginManager> instance;
    static inline std::optional<runtime::JavaClass> tapTapBridge;
};
