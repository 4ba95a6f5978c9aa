#pragma once

#include <atomic>
#include <map>
#include <mutex>

#include "runtime/io/web_request.h"

namespace runtime {

/// What a `WebRequest` shares with the thread that carries it out.
struct Transfer {
    struct Outcome {
        std::string error;
        int status = 0;
        /// By lower-case name.
        std::map<std::string, std::string> headers;
        std::string body;
    };

    /// The first call wins. The outcome may be read once `result` has left `InProgress`.
    void Finish(WebRequest::Result how, Outcome what);

    // Fixed once the transfer has started.
    std::string url;
    std::string method;
    int timeout = 0;
    std::vector<std::string> headers;
    std::string upload;
    std::vector<FormSection> form;
    std::string savePath;
    WebRequest::Connection connection;
    std::shared_ptr<CertificateHandler> certificateHandler;
    std::function<void(std::string_view)> bodyHandler;

    std::atomic<uint64_t> received = 0;
    std::atomic<uint64_t> expected = 0;
    std::atomic<WebRequest::Result> result = WebRequest::Result::InProgress;
    Outcome outcome;

private:
    std::once_flag finished_;
};

/// The one thread that runs every HTTP transfer, so that connections are reused.
class HttpWorker {
public:
    static void Start(std::shared_ptr<Transfer> transfer);
    /// Ends every transfer with an error and joins the thread.
    static void Stop();
};

}  // namespace runtime
