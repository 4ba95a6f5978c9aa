#pragma once

#include "runtime/io/web_request.h"

/// What the web classes share in their use of `runtime::WebRequest`.
namespace http {

constexpr const char* jsonType = "application/json;charset=utf-8";

/// An unsent request. Throws for an address that is not on the web.
std::shared_ptr<runtime::WebRequest> Prepare(const std::string& url, const std::string& method,
                                             const std::string& contentType,
                                             runtime::WebRequest::Connection connection = {});

/// Sends the request and blocks until its reply text is in. Throws its error when it fails.
std::string Fetch(const std::shared_ptr<runtime::WebRequest>& request, std::string body = "");

/// Sends the request and waits for its end. That takes at least a frame, so no callback runs inside the call that
/// asked for it, and one that tries again cannot recurse.
runtime::Routine Complete(std::shared_ptr<runtime::WebRequest> request);

}  // namespace http
