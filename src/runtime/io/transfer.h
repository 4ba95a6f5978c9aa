#pragma once

#include <atomic>
#include <map>
#include <mutex>

#include "runtime/io/web_request.h"

namespace runtime {

namespace files {
class Replacement;
}

/// What a `WebRequest` shares with the thread that carries it out.
struct Transfer {
    struct Outcome {
        std::string error;
        int status = 0;
        /// By lower-case name.
        std::map<std::string, std::string> headers;
        std::string body;
        /// The saved body did not fit on the disk.
        bool isDiskFull = false;
    };

    /// The first call wins. The outcome may be read once `result` has left `InProgress`.
    void Finish(WebRequest::Result how, Outcome what);
    /// Commits the saved reply once it has passed its check, and succeeds; but not once the transfer has ended, as by
    /// an abort, since whoever ended it counts on finding nothing of it in place afterwards. Throws when the check
    /// does.
    void Save(files::Replacement& file, Outcome what);
    /// The outcome of an error that ended the transfer.
    static Outcome Failure(const std::exception& error, int status = 0);
    /// The error of a body past the limit.
    std::string TooLong(uint64_t limit) const;

    // Fixed once the transfer has started.
    std::string url;
    std::string method;
    int timeout = 0;
    std::vector<std::string> headers;
    std::string upload;
    std::vector<FormSection> form;
    std::string savePath;
    std::function<void(const std::string&)> savedFileCheck;
    std::optional<uint64_t> bodyLimit;
    WebRequest::Connection connection;
    std::shared_ptr<CertificateHandler> certificateHandler;

    std::atomic<uint64_t> received = 0;
    std::atomic<uint64_t> expected = 0;
    std::atomic<WebRequest::Result> result = WebRequest::Result::InProgress;
    Outcome outcome;

private:
    /// Held from the test of the result to its end, so that nothing is committed after `Finish`.
    std::mutex finishing_;
};

/// The one thread that runs every HTTP transfer, so that connections are reused.
class HttpWorker {
public:
    static void Start(std::shared_ptr<Transfer> transfer);
    /// Ends every transfer with an error and joins the thread.
    static void Stop();
};

}  // namespace runtime
