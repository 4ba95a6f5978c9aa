#pragma once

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

/// One request to an http, https or local address (see local_address.h). The transfer runs on other threads at
/// full speed, and is abandoned when the request goes away. Certificates are always verified.
///
///     WebRequest request(url);
///     co_await request.Send();
///     if (request.succeeded()) Use(request.data());
class WebRequest final : public Object {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    explicit WebRequest(std::string url, std::string method = "GET");
    WebRequest(const WebRequest&) = delete;
    ~WebRequest() override;

    // Set-up, before sending.
    /// In seconds, for the whole transfer; 0 for none.
    void SetTimeout(int seconds);
    /// Throws when the name or value could add header lines.
    void SetHeader(const std::string& name, const std::string& value);
    void SetBody(std::string bytes, const std::string& contentType);
    void SetForm(std::vector<FormSection> sections);
    /// Streams the reply into a file, which is replaced only when the whole request succeeds.
    void SaveTo(std::string path);

    /// Starts the transfer. A routine awaits the result; others poll `isDone`.
    Until Send();
    /// Ends the request at once with a connection error, unless it is done.
    void Abort();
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
