#pragma once

#include "core/config/settings.h"
#include "net/web/cell_service.h"

/// The reply to the store-review request.
struct IsCheckResult {
    static const runtime::Description description;

    IsCheckResult();

    /// 10000 for a success.
    int Result = 0;
    std::string Message;
    /// "1" while the store reviews this version.
    std::string isCheck;
};

/// The requests that the shell makes on its own at start-up. Call `InitParam` first.
class WebControl final : public runtime::Component {
public:
    using Action = CellService::Action;

    static const runtime::Description description;

    WebControl();

    /// Picks the platform's codes and gives `CellService` the application's identity.
    static void InitParam();
    /// Gives `CellService` the identity of another game.
    static void InitOtherGameCellService(const std::string& appId, const std::string& appSecret,
                                         const std::string& gameKind);

    /// Asks for the online release folder.
    static void RequestGameUpdate(Action callbackSuccess, Action callbackFail);
    /// Asks whether the store is reviewing this version. A reply that cannot be read counts as a failure.
    static void GetGameIsCheck(std::function<void(const IsCheckResult&)> AcSucCallBack, Action AcFailCallBack);
    /// Asks whether the store has a newer version.
    static void RequestIosWebGameUpdate(Action callbackSuccess, Action callbackFail);

private:
    static void InitCellService();
    static void RequestUrl(const std::string& szCellType, const std::string& command, Action callbackSuccess,
                           Action callbackFail);

    static inline const std::string& szUrl = Settings::Current().webService.url;
    static inline int terminalSource = 1;
    static inline int sysOs = 4;
};
