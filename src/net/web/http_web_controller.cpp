#include "net/web/http_web_controller.h"

#include "core/logging/debuger.h"
#include "net/web/http_client.h"
#include "runtime/loop/application.h"
#include "script/override.h"

using runtime::ThreadPool;
using runtime::WebRequest;

namespace {

constexpr int timeoutSeconds = 10;

void ReportFailure(const WebServiceObject& post, const std::string& message, const std::string& logSuffix = "") {
    if (post.acFailCallBack) post.acFailCallBack(message);
    Engine::Debuger::LogError(post.url + "    \n" + message + logSuffix);
}

}  // namespace

WebServiceData::WebServiceData() { OVERRIDABLE_NEW(WebServiceData); }

WebServiceData::WebServiceData(std::string data_, std::string szCellType_)
    : data(std::move(data_)), szCellType(std::move(szCellType_)) {
    OVERRIDABLE_NEW(WebServiceData, data, szCellType);
}

WebServiceObject::WebServiceObject() { OVERRIDABLE_NEW(WebServiceObject); }

HttpWebController::HttpWebController() { OVERRIDABLE_NEW(HttpWebController); }

void HttpWebController::AsyncDoPost(const std::string& url, const std::string& postData, const std::string& szCellType,
                                    std::function<void(const WebServiceData&)> acSucCallBack,
                                    std::function<void(const std::string&)> acFailCallBack,
                                    const std::string& contentType) {
    OVERRIDABLE_STATIC(AsyncDoPost, url, postData, szCellType, acSucCallBack, acFailCallBack, contentType);
    if (runtime::Application::network() == runtime::Network::None) {
        if (acFailCallBack) acFailCallBack("当前网络已经断开");
        return;
    }
    WebServiceObject post;
    post.dataBytes = postData;
    post.szCellType = szCellType;
    post.url = url;
    post.acSucCallBack = std::move(acSucCallBack);
    post.acFailCallBack = std::move(acFailCallBack);
    try {
        post.webRequest = CreateHttpWebRequest(url, "POST", contentType);
        if (!post.webRequest) runtime::ThrowNullReference();
    } catch (const std::exception& error) {
        ReportFailure(post, error.what());
        throw;
    }
    ThreadPool::Run([post = std::move(post)] { GetRequestStreamCallback(post); });
}

std::shared_ptr<WebRequest> HttpWebController::CreateHttpWebRequest(const std::string& url, const std::string& method,
                                                                    const std::string& contentType) {
    OVERRIDABLE_STATIC(CreateHttpWebRequest, url, method, contentType);
    auto request = http::Prepare(url, method, contentType,
                                 {.keepAlive = false, .useProxy = false, .hostLimit = ServicePointConnectionLimit});
    request->SetTimeout(timeoutSeconds);
    return request;
}

void HttpWebController::GetRequestStreamCallback(const WebServiceObject& asynchronousResult) {
    OVERRIDABLE_STATIC(GetRequestStreamCallback, asynchronousResult);
    try {
        asynchronousResult.webRequest->SetBody(asynchronousResult.dataBytes);
        asynchronousResult.webRequest->Send();
        ThreadPool::Run([asynchronousResult] { GetResponseCallback(asynchronousResult); });
    } catch (const std::exception& error) {
        ReportFailure(asynchronousResult, error.what());
    }
}

void HttpWebController::GetResponseCallback(const WebServiceObject& asynchronousResult) {
    OVERRIDABLE_STATIC(GetResponseCallback, asynchronousResult);
    const WebServiceObject& post = asynchronousResult;
    const WebRequest& request = *post.webRequest;
    request.BlockUntilDone();
    if (!request.succeeded()) {
        const bool hasReply = request.result() == WebRequest::Result::ProtocolError;
        return ReportFailure(post, request.error(), hasReply ? "  " + std::to_string(request.responseCode()) : "");
    }
    if (post.acSucCallBack) post.acSucCallBack({request.text(), post.szCellType});
}
