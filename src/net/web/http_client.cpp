#include "net/web/http_client.h"

#include "runtime/io/local_address.h"

namespace http {

using runtime::WebRequest;

std::shared_ptr<WebRequest> Prepare(const std::string& url, const std::string& method, const std::string& contentType,
                                    WebRequest::Connection connection) {
    if (runtime::local::IsLocal(url)) throw std::invalid_argument("'" + url + "' is not a web address");
    auto request = std::make_shared<WebRequest>(url, method);
    request->SetHeader("Content-Type", contentType);
    request->SetConnection(connection);
    return request;
}

std::string Fetch(const std::shared_ptr<WebRequest>& request, std::string body) {
    if (!request) runtime::ThrowNullReference();
    request->SetBody(std::move(body));
    request->Send();
    request->BlockUntilDone();
    if (!request->succeeded()) throw std::runtime_error(request->error());
    return request->text();
}

runtime::Routine Complete(std::shared_ptr<WebRequest> request) {
    runtime::Until done = request->Send();
    co_await runtime::NextFrame();
    co_await done;
}

}  // namespace http
