#pragma once

#include "runtime/io/web_request.h"

/// The reply to one post of `HttpWebController`.
struct WebServiceData {
    WebServiceData();
    WebServiceData(std::string data, std::string szCellType);

    std::string data;
    std::string szCellType;
};

/// The state of one post of `HttpWebController`, handed from step to step.
struct WebServiceObject {
    WebServiceObject();

    std::string data;
    std::string dataBytes;
    std::string szCellType;
    std::string url;
    std::shared_ptr<runtime::WebRequest> webRequest;
    std::function<void(const WebServiceData&)> acSucCallBack;
    std::function<void(const std::string&)> acFailCallBack;
};

/// Posts bytes in steps on the thread pool. The callbacks may be null. They run on pool threads, so they must not
/// touch the scripts or the scene.
class HttpWebController : public runtime::Object {
public:
    static constexpr int ServicePointConnectionLimit = 200;

    HttpWebController();

    /// Without a network, the failure callback runs at once. So it does for a request that cannot be made, whose
    /// error is then thrown as well.
    static void AsyncDoPost(const std::string& url, const std::string& postData, const std::string& szCellType,
                            std::function<void(const WebServiceData&)> acSucCallBack,
                            std::function<void(const std::string&)> acFailCallBack, const std::string& contentType);
    static std::shared_ptr<runtime::WebRequest> CreateHttpWebRequest(const std::string& url, const std::string& method,
                                                                     const std::string& contentType);

private:
    static void GetRequestStreamCallback(const WebServiceObject& asynchronousResult);
    static void GetResponseCallback(const WebServiceObject& asynchronousResult);
};
