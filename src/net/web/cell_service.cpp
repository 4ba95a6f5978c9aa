#include "net/web/cell_service.h"

#include "core/calls/game_loop.h"
#include "core/config/constant.h"
#include "core/logging/debuger.h"
#include "core/logging/debugger.h"
#include "core/shell_host.h"
#include "core/text/read_json.h"
#include "net/web/http_client.h"
#include "platform/sdk_mgr.h"
#include "runtime/io/local_address.h"
#include "script/override.h"

using namespace QX::Framework;
using runtime::Describe;

namespace {

/// One post, with all that it needs of the static state, which later requests change.
struct Post {
    std::string url;
    std::string body;
    std::string sessionId;
    std::string tag;
    CellService::Action onSuccess;
    CellService::Action onFailure;
};

std::shared_ptr<runtime::WebRequest> RequestFor(const Post& post) {
    auto request = std::make_shared<runtime::WebRequest>(post.url, "POST");
    request->SetBody(post.body, http::jsonType);
    try {
        if (!post.sessionId.empty()) request->SetHeader("sessionId", post.sessionId);
    } catch (const std::invalid_argument& refusal) {
        request->Fail(refusal.what());
    }
    return request;
}

/// Posts, and tells the callbacks. Gives the error text; "" for a success.
runtime::Task<std::string> Deliver(const Post& post) {
    const auto request = RequestFor(post);
    co_await http::Complete(request);
    if (request->succeeded()) {
        post.onSuccess ? post.onSuccess(request->text()) : CellService::SendToLua(request->text(), post.tag);
        co_return "";
    }
    if (post.onFailure) post.onFailure(request->error());
    Engine::Debuger::LogError("CellService-->" + request->error() + "szCellType::" + post.tag);
    co_return request->error();
}

}  // namespace

const runtime::Description CellService::description = Describe<CellService, Component>("CellService");

const runtime::Description CellService::InitParam::description = Describe<InitParam>("CellService.InitParam")
                                                                     .Field("Url", &InitParam::Url)
                                                                     .Field("AppId", &InitParam::AppId)
                                                                     .Field("AppSecret", &InitParam::AppSecret)
                                                                     .Field("UnionId", &InitParam::UnionId)
                                                                     .Field("SiteId", &InitParam::SiteId)
                                                                     .Field("KIND_ID", &InitParam::KIND_ID);

const runtime::Description CellService::ErrorCode::description =
    Describe<ErrorCode>("CellService.ErrorCode").Field("code", &ErrorCode::code).Field("msg", &ErrorCode::msg);

CellService::InitParam::InitParam() { OVERRIDABLE_NEW(InitParam); }

CellService::ErrorCode::ErrorCode() { OVERRIDABLE_NEW(ErrorCode); }

CellService::ErrorCode::ErrorCode(std::string code_, std::string msg_) : code(std::move(code_)), msg(std::move(msg_)) {
    OVERRIDABLE_NEW(ErrorCode, code, msg);
}

CellService::CellService() { OVERRIDABLE_NEW(CellService); }

void CellService::ForgetCallbacks() {
    OVERRIDABLE_STATIC(ForgetCallbacks);
    successCallBack = failCallBack = nullptr;
}

CellService& CellService::Instance() {
    OVERRIDABLE_STATIC(Instance);
    if (!mInstance) mInstance = &ShellHost::sceneObject().AddComponent<CellService>();
    return *mInstance;
}

void CellService::OnCreate() {
    OVERRIDABLE(OnCreate);
    mInstance = this;
}

void CellService::OnStart() {
    OVERRIDABLE(OnStart);
    m_szVersion = SDKMgr::Instance().SDKFramework().GetGameVersion();
    m_guid = SDKMgr::Instance().SDKFramework().GetUuid();
}

void CellService::InitCellService(const InitParam& param) {
    OVERRIDABLE_STATIC(InitCellService, param);
    m_baseAddress = param.Url;
    m_webServiceAppID = param.AppId;
    m_webServiceSecret = param.AppSecret;
    m_kindID = param.KIND_ID;
    m_unionId = std::to_string(Constant::UNIONID);
    m_siteId = std::to_string(Constant::SITEID);
}

void CellService::InitSessionID(const std::string& sessionId) {
    OVERRIDABLE_STATIC(InitSessionID, sessionId);
    m_SessionId = sessionId;
    Debugger::Log("初始设置sessionID");
}

void CellService::AddParamer(const std::string& key, const std::optional<std::string>& obj) {
    OVERRIDABLE_STATIC(AddParamer, key, obj);
    if (!key.empty() && !request.ContainsKey(key)) request.Add(key, obj);
}

void CellService::WebRequest(const std::string& szCellType, const std::string& command, Action callbackSuccess,
                             Action callbackFail) {
    OVERRIDABLE_STATIC(WebRequest, szCellType, command, callbackSuccess, callbackFail);
    successCallBack = std::move(callbackSuccess);
    failCallBack = std::move(callbackFail);
    AddParamer("appId", m_webServiceAppID);
    AddParamer("gameId", m_kindID);
    AddParamer("unionId", m_unionId);
    AddParamer("siteId", m_siteId);
    AddParamer("version", m_szVersion);

    // A deployment without a service need not have a secret either, and its callers must still hear of the failure.
    const std::string url = m_baseAddress + command;
    const bool hasNoService = !m_webServiceAppID.empty() && runtime::local::IsLocal(url);
    const std::string body = hasNoService ? "" : WebService::BuildClientRequestParams(request, m_webServiceSecret);
    mInstance->StartRoutine(DoPost(url, body, szCellType));
    request.Clear();
}

void CellService::WebRequestByURL(const std::string& url, const std::string& data, Action callbackSuccess,
                                  Action callbackFail) {
    OVERRIDABLE_STATIC(WebRequestByURL, url, data, callbackSuccess, callbackFail);
    successURLCallBack = std::move(callbackSuccess);
    failURLCallBack = std::move(callbackFail);
    mInstance->StartRoutine(DoPostURL(url, data, ""));
    request.Clear();
}

void CellService::WebRequestPost(const std::string& szCellType, const std::string& command, const std::string& param) {
    OVERRIDABLE_STATIC(WebRequestPost, szCellType, command, param);
    mInstance->StartRoutine(DoPost(m_baseAddress + command, param, szCellType));
}

void CellService::WebRequestPostUrl(const std::string& url, const std::string& data, const std::string& szCellType) {
    OVERRIDABLE_STATIC(WebRequestPostUrl, url, data, szCellType);
    mInstance->StartRoutine(DoPostURL(url, data, szCellType));
}

runtime::Routine CellService::DoPost(std::string url, std::string data, std::string szCellType) {
    OVERRIDABLE_STATIC_ROUTINE(DoPost, url, data, szCellType);
    const Post post{url, data, "", szCellType, successCallBack, failCallBack};
    const std::string error = co_await Deliver(post);
    if (error.empty() || post.onSuccess) co_return;
    SendToLua(ReadJson::ToJsonStr(runtime::ToValue(ErrorCode{"0", error})), szCellType);
}

runtime::Routine CellService::DoPostURL(std::string url, std::string data, std::string szCellType) {
    OVERRIDABLE_STATIC_ROUTINE(DoPostURL, url, data, szCellType);
    const Post post{url, data, m_SessionId, szCellType, successURLCallBack, failURLCallBack};
    co_await Deliver(post);
}

void CellService::SendToLua(const std::string& szJosn, const std::string& szCellType) {
    OVERRIDABLE_STATIC(SendToLua, szJosn, szCellType);
    if (!GameLoop::luaCellServiceCallBack) return Debugger::LogError("---szJosn = " + szJosn);
    QXEntry::Fire(GameLoop::luaCellServiceCallBack, {szJosn, szCellType});
}
