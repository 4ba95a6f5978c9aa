#include "net/web/http_web_request_mgr.h"

#include "core/logging/debuger.h"
#include "core/shell_host.h"
#include "net/web/cell_service.h"
#include "net/web/http_client.h"
#include "script/override.h"

namespace QX::Framework {

const runtime::Description HttpWebRequestMgr::description =
    runtime::Describe<HttpWebRequestMgr, Component>("QX.Framework.HttpWebRequestMgr");

HttpWebRequestMgr::HttpWebRequestMgr() { OVERRIDABLE_NEW(HttpWebRequestMgr); }

HttpWebRequestMgr& HttpWebRequestMgr::Instance() {
    OVERRIDABLE_STATIC(Instance);
    if (!instance) instance = &runtime::SceneObject::Create("HttpWebRequestMgr").AddComponent<HttpWebRequestMgr>();
    return *instance;
}

void HttpWebRequestMgr::SendHttpWebRequest(const std::string& url, const std::string& data,
                                           const std::string& szCellType) {
    OVERRIDABLE(SendHttpWebRequest, url, data, szCellType);
    runtime::ThreadPool::Run([=] { AsyncSendHttpRequest(url, data, szCellType); });
}

void HttpWebRequestMgr::AsyncSendHttpRequest(const std::string& url, const std::string& data,
                                             const std::string& szCellType) {
    OVERRIDABLE_STATIC(AsyncSendHttpRequest, url, data, szCellType);
    try {
        const std::string text = http::Fetch(http::Prepare(url, "POST", http::jsonType), data);
        if (!text.empty()) ShellHost::Get().QueueMainThread([=] { SendToLua(text, szCellType); });
    } catch (const std::exception& error) {
        Engine::Debuger::LogError(url + "    \n" + error.what());
    }
}

void HttpWebRequestMgr::SendToLua(const std::string& szJosn, const std::string& szCellType) {
    OVERRIDABLE_STATIC(SendToLua, szJosn, szCellType);
    CellService::SendToLua(szJosn, szCellType);
}

}  // namespace QX::Framework

// Whole, so that each member of the base has its slot under this class, called or not.
template class Engine::ComponentSingleton<QX::Framework::HttpWebRequestMgr>;
