#pragma once

#include "core/containers/singleton.h"

namespace QX::Framework {

/// Posts JSON from a pool thread, and hands a reply that is not empty to the scripts on the main thread.
class HttpWebRequestMgr final : public Engine::ComponentSingleton<HttpWebRequestMgr> {
public:
    static const runtime::Description description;

    HttpWebRequestMgr();
    static HttpWebRequestMgr& Instance();

    /// Returns at once. A failure is logged.
    void SendHttpWebRequest(const std::string& url, const std::string& data, const std::string& szCellType);
    /// The blocking post. Static, because the pool thread may outlive the component.
    static void AsyncSendHttpRequest(const std::string& url, const std::string& data, const std::string& szCellType);
    static void SendToLua(const std::string& szJosn, const std::string& szCellType);

private:
    static inline runtime::Ref<HttpWebRequestMgr> instance;
};

}  // namespace QX::Framework
