#pragma once

#include "runtime/io/web_request.h"

namespace QX::Framework {

/// Accepts all certificates that pass the standard validation, and no others.
class AcceptAllCertificate final : public runtime::CertificateHandler {
public:
    AcceptAllCertificate();

    bool ValidateCertificate(const runtime::ServerCertificate& certificateData) override;
};

/// One awaitable GET, driven by `GameLoop::onUpdate`. It disposes of itself when it goes away.
///
///     WebRequestAsync download;
///     const std::string error = co_await download.DownloadAsync(url);
///     if (error.empty()) Use(download.Request->data());
class WebRequestAsync final : public runtime::Object {
public:
    WebRequestAsync();
    WebRequestAsync(const WebRequestAsync&) = delete;
    ~WebRequestAsync() override;

    /// Gives "" for a success, and else "request error: " with the reason.
    runtime::Completion<std::string> DownloadAsync(const std::string& url);
    void Update();
    /// Releases the request. A download that is still pending never completes.
    void Dispose();

    /// These two are 0 without a request.
    float Progress() const;
    uint64_t ByteDownloaded() const;

    /// Null before the download and after `Dispose`.
    std::shared_ptr<runtime::WebRequest> Request;
    /// Has the next `Update` end the wait with an error.
    bool isCancel = false;
    /// In seconds, for the whole transfer.
    int timeout = 15;

private:
    static inline std::shared_ptr<AcceptAllCertificate> certificateHandler;

    runtime::Completion<std::string> tcs;
};

}  // namespace QX::Framework
