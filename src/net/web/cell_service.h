#pragma once

#include "net/web/web_service.h"
#include "runtime/scene/component.h"

/// The client of the platform's web service. Its state is static; the component, on "Main", only carries the
/// requests. A reply goes to the callbacks that were current when its request started, or to the scripts when there
/// was no success callback. It never arrives inside the call that started the request.
class CellService final : public runtime::Component {
public:
    using Action = std::function<void(const std::string&)>;

    struct InitParam {
        static const runtime::Description description;

        InitParam();

        std::string Url;
        std::string AppId;
        std::string AppSecret;
        /// These two are not read: the ids come from `Constant`.
        std::string UnionId;
        std::string SiteId;
        std::string KIND_ID;
    };

    /// What the scripts get, as JSON, in place of a reply.
    struct ErrorCode {
        static const runtime::Description description;

        ErrorCode();
        ErrorCode(std::string code, std::string msg);

        std::string code;
        std::string msg;
    };

    static const runtime::Description description;

    CellService();
    /// Adds the component to "Main" when there is none.
    static CellService& Instance();

    /// With an empty address there is no service, and every request to it fails in the next frame.
    static void InitCellService(const InitParam& param);
    /// For the "sessionId" header of the posts to a full address; "" for none.
    static void InitSessionID(const std::string& sessionId);

    /// For the next `WebRequest`. The first value of a key stays.
    static void AddParamer(const std::string& key, const std::optional<std::string>& obj);
    /// Signs, enciphers and posts the parameters. When that cannot be done it throws, and the parameters stay.
    static void WebRequest(const std::string& szCellType, const std::string& command, Action callbackSuccess,
                           Action callbackFail);

    // These three post a body as it stands. The last two keep the callbacks of the last request of their kind.
    static void WebRequestByURL(const std::string& url, const std::string& data, Action callbackSuccess,
                                Action callbackFail);
    static void WebRequestPost(const std::string& szCellType, const std::string& command, const std::string& param);
    static void WebRequestPostUrl(const std::string& url, const std::string& data, const std::string& szCellType);

    static runtime::Routine DoPost(std::string url, std::string data, std::string szCellType);
    /// Sends the session id, and tells the scripts of no failure.
    static runtime::Routine DoPostURL(std::string url, std::string data, std::string szCellType);
    /// Fires `GameLoop::luaCellServiceCallBack`.
    static void SendToLua(const std::string& szJosn, const std::string& szCellType);
    /// Has later posts to the base address answer to the scripts again, in place of the last request's callbacks.
    static void ForgetCallbacks();

private:
    void OnCreate() override;
    void OnStart() override;

    static inline std::string m_baseAddress;
    static inline std::string m_SessionId;
    static inline std::string m_szVersion;
    static inline std::string m_webServiceAppID;
    static inline std::string m_webServiceSecret;
    static inline std::string m_unionId;
    static inline std::string m_siteId;
    static inline std::string m_kindID;
    static inline std::string m_guid;
    static inline WebService::Parameters request;
    static inline Action successCallBack;
    static inline Action failCallBack;
    static inline Action successURLCallBack;
    static inline Action failURLCallBack;
    static inline runtime::Ref<CellService> mInstance;
};
