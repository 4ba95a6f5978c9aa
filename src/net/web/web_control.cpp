#include "net/web/web_control.h"

#include "core/config/constant.h"
#include "core/logging/debugger.h"
#include "core/text/read_json.h"
#include "platform/sdk_mgr.h"
#include "runtime/loop/application.h"
#include "script/override.h"

using runtime::Platform;
using std::to_string;

namespace {

constexpr int successResult = 10000;
constexpr const char* requestFailed = "请求数据失败，请检查网络连接或稍后再试！";

QX::Framework::ISDK& Sdk() { return QX::Framework::SDKMgr::Instance().SDKFramework(); }

/// Stricter than `ReadJson`: a member that the record lacks, or a result that is no number, spoils the reply.
std::optional<IsCheckResult> ReadCheckResult(const std::string& reply) {
    IsCheckResult result;
    if (!ReadJson::ReadObj(reply, result)) return std::nullopt;
    try {
        const runtime::Value tree = runtime::ParseJson(reply);
        for (const auto& [key, member] : runtime::Ref(tree.As<runtime::Collection>())->Entries()) {
            if (!IsCheckResult::description->FindField(key.ToText())) return std::nullopt;
            if (key.ToText() == "Result" && !member.integer() && !member.real()) return std::nullopt;
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return result;
}

CellService::InitParam Identity(const std::string& url, const std::string& appId, const std::string& appSecret,
                                const std::string& gameKind) {
    CellService::InitParam param;
    param.Url = url;
    param.AppId = appId;
    param.AppSecret = appSecret;
    param.UnionId = to_string(Constant::UNIONID);
    param.SiteId = to_string(Constant::SITEID);
    param.KIND_ID = gameKind;
    return param;
}

}  // namespace

const runtime::Description IsCheckResult::description = runtime::Describe<IsCheckResult>("IsCheckResult")
                                                            .Field("Result", &IsCheckResult::Result)
                                                            .Field("Message", &IsCheckResult::Message)
                                                            .Field("isCheck", &IsCheckResult::isCheck);

const runtime::Description WebControl::description = runtime::Describe<WebControl, Component>("WebControl");

IsCheckResult::IsCheckResult() { OVERRIDABLE_NEW(IsCheckResult); }

WebControl::WebControl() { OVERRIDABLE_NEW(WebControl); }

void WebControl::InitParam() {
    OVERRIDABLE_STATIC(InitParam);
    const Platform platform = runtime::Application::platform();
    if (platform == Platform::Android || platform == Platform::IOS) {
        terminalSource = 3;
        sysOs = platform == Platform::Android ? 1 : 2;
    }
    InitCellService();
}

void WebControl::InitCellService() {
    OVERRIDABLE_STATIC(InitCellService);
    CellService::InitCellService(
        Identity(szUrl, to_string(Constant::APP_ID), Constant::App_Secert, to_string(Constant::KIND_ID)));
}

void WebControl::InitOtherGameCellService(const std::string& appId, const std::string& appSecret,
                                          const std::string& gameKind) {
    OVERRIDABLE_STATIC(InitOtherGameCellService, appId, appSecret, gameKind);
    CellService::InitCellService(Identity(szUrl, appId, appSecret, gameKind));
}

void WebControl::RequestUrl(const std::string& szCellType, const std::string& command, Action callbackSuccess,
                            Action callbackFail) {
    OVERRIDABLE_STATIC(RequestUrl, szCellType, command, callbackSuccess, callbackFail);
    CellService::AddParamer("version", Sdk().GetGameVersion());
    CellService::AddParamer("sign", "");  // Holds the signature's place among the members.
    CellService::AddParamer("terminalSource", to_string(terminalSource));
    CellService::AddParamer("sysOs", to_string(sysOs));
    CellService::WebRequest(szCellType, command, std::move(callbackSuccess), std::move(callbackFail));
}

void WebControl::RequestGameUpdate(Action callbackSuccess, Action callbackFail) {
    OVERRIDABLE_STATIC(RequestGameUpdate, callbackSuccess, callbackFail);
    CellService::AddParamer("version", Sdk().GetGameVersion());
    CellService::AddParamer("userIp", "");
    CellService::AddParamer("sign", "");
    CellService::AddParamer("terminalSource", "0");
    CellService::AddParamer("macAddress", Sdk().GetUuid());
    CellService::WebRequest("gethotupdatefile", "/v1/data/gethotupdatefile", std::move(callbackSuccess),
                            std::move(callbackFail));
}

void WebControl::GetGameIsCheck(std::function<void(const IsCheckResult&)> AcSucCallBack, Action AcFailCallBack) {
    OVERRIDABLE_STATIC(GetGameIsCheck, AcSucCallBack, AcFailCallBack);
    const auto fail = [AcFailCallBack](const std::string& message) {
        if (AcFailCallBack) AcFailCallBack(message);
    };
    const auto onReply = [AcSucCallBack, fail](const std::string& reply) {
        const std::optional<IsCheckResult> result = ReadCheckResult(reply);
        if (!result) {
            Debugger::LogError("GetGameIsCheck: the reply is unreadable");
            return fail(requestFailed);
        }
        if (result->Result != successResult) return fail(result->Message);
        if (AcSucCallBack) AcSucCallBack(*result);
    };
    RequestUrl("check-game-status", "/v1/data/check-game-status", onReply,
               [fail](const std::string&) { fail(requestFailed); });
}

void WebControl::RequestIosWebGameUpdate(Action callbackSuccess, Action callbackFail) {
    OVERRIDABLE_STATIC(RequestIosWebGameUpdate, callbackSuccess, callbackFail);
    RequestUrl("check-game-update", "/v1/data/check-game-update", std::move(callbackSuccess), std::move(callbackFail));
}
