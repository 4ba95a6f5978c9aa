#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/loop/task.h"

namespace runtime {

struct Transfer;

/// One part of a multipart form. With a file name it is a file upload.
struct FormSection {
    std::string name;
    std::string data;
    std::string fileName;
    std::string contentType;
};

struct ServerCertificate {
    /// In PEM form.
    std::string bytes;
    /// Whether it chains to a trusted root, is within its dates and names the host.
    bool isValid = false;
};

/// Has the last word on each new TLS connection, on the transfer's thread, before anything is sent over it.
/// It can refuse a valid certificate, but never admit an invalid one.
class CertificateHandler : public Object {
public:
    virtual bool ValidateCertificate(const ServerCertificate& certificateData) = 0;
};

/// One request to an http, https or local address (see local_address.h). The transfer runs on other threads at
/// full speed, and is abandoned when the request goes away. Certificates are always verified, against
/// the system's roots or those that SSL_CERT_FILE names. A local address answers GET only.
///
///     WebRequest request(url);
///     co_await request.Send();
///     if (request.succeeded()) Use(request.data());
class WebRequest final : public Object {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    struct Connection {
        bool keepAlive = true;
        /// The proxy that the environment names.
        bool useProxy = true;
        /// The most connections to any one host from now on; 0 changes nothing.
        int hostLimit = 0;
    };

    /// A request without a time-out of its own gives up after this many seconds in which no byte has moved, and as
    /// soon as fewer than `slowestSpeed` bytes a second have moved over a window of `speedWindow` seconds, counted
    /// from its start: a reply too slow to be of use fails as a silent one does. A window of 0 sets no such floor.
    static inline std::atomic<float> stallLimit = 30;
    static constexpr uint32_t defaultSlowestSpeed = 1024;
    static constexpr uint32_t defaultSpeedWindow = 30;
    static inline std::atomic<uint32_t> slowestSpeed = defaultSlowestSpeed;
    static inline std::atomic<float> speedWindow = defaultSpeedWindow;
    static constexpr uint64_t defaultReplyLimit = 64 << 20;
    /// The most bytes of a body from the web that a request without a limit of its own holds in memory.
    static inline std::atomic<uint64_t> replyLimit = defaultReplyLimit;

    explicit WebRequest(std::string url, std::string method = "GET");
    WebRequest(const WebRequest&) = delete;
    ~WebRequest() override;

    // Set-up, before sending.
    /// In seconds, for the whole transfer; 0 for none.
    void SetTimeout(int seconds);
    /// Throws when the name or value could add header lines.
    void SetHeader(const std::string& name, const std::string& value);
    /// Without a content type, that header stays as it is; with an empty one, none is sent.
    void SetBody(std::string bytes, const std::optional<std::string>& contentType = {});
    void SetForm(std::vector<FormSection> sections);
    /// Streams the reply into a file, which is replaced only when the whole request succeeds: never once `Fail` has
    /// returned.
    void SaveTo(std::string path);
    /// Before a saved reply replaces its file, the check gets the file that holds it, on a pool thread. It refuses
    /// it by throwing, and the request then fails with that error.
    void CheckSavedFile(std::function<void(const std::string& written)> check);
    /// A body that grows past this many bytes fails the request as soon as it does, with an error that names the
    /// address. This one holds for a saved body and for a local address too.
    void SetBodyLimit(uint64_t bytes);
    void SetConnection(Connection connection);
    void SetCertificateHandler(std::shared_ptr<CertificateHandler> handler);

    /// Starts the transfer. A routine awaits the result; others poll `isDone`.
    Until Send();
    /// Ends the request at once with a connection error, unless it is done. One that is not sent yet never will be.
    void Fail(std::string error);
    void Abort() { Fail("Request aborted"); }
    /// Waits for the end by blocking, for code on a pool thread.
    void BlockUntilDone() const;

    const std::string& url() const;
    bool isDone() const { return result() != Result::InProgress; }
    bool succeeded() const { return result() == Result::Success; }
    Result result() const;
    uint64_t downloadedBytes() const;
    /// From 0 to 1.
    float progress() const;

    // The outcome; empty or zero until the request is done.
    /// Such as "404 Not Found"; "" for a success.
    const std::string& error() const;
    int responseCode() const;
    /// Whether the saved reply failed for want of room on the disk.
    bool isDiskFull() const;
    std::optional<std::string> GetResponseHeader(const std::string& name) const;
    /// The body, also that of an error status.
    const std::string& data() const;
    /// The body without a byte-order mark.
    std::string text() const;
    /// Moves the body out, to spare a copy.
    std::string TakeData();

private:
    Transfer& Unsent();

    std::shared_ptr<Transfer> transfer_;
    bool sent_ = false;
};

}  // namespace runtime
