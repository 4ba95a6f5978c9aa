#include "net/web/web_request_async.h"

#include "core/calls/game_loop.h"
#include "runtime/base/strings.h"
#include "script/override.h"

namespace QX::Framework {

AcceptAllCertificate::AcceptAllCertificate() { OVERRIDABLE_NEW(AcceptAllCertificate); }

bool AcceptAllCertificate::ValidateCertificate(const runtime::ServerCertificate& certificateData) {
    OVERRIDABLE(ValidateCertificate, certificateData);
    return certificateData.isValid;
}

WebRequestAsync::WebRequestAsync() { OVERRIDABLE_NEW(WebRequestAsync); }

// Not through `Dispose`: the hook must go whatever the scripts have put in its slot.
WebRequestAsync::~WebRequestAsync() { GameLoop::onUpdate.Remove(this); }

runtime::Completion<std::string> WebRequestAsync::DownloadAsync(const std::string& url) {
    OVERRIDABLE(DownloadAsync, url);
    if (!certificateHandler) certificateHandler = std::make_shared<AcceptAllCertificate>();
    tcs = {};
    Request = std::make_shared<runtime::WebRequest>(runtime::ReplaceAll(url, " ", "%20"));
    Request->SetTimeout(timeout);
    Request->SetCertificateHandler(certificateHandler);
    Request->Send();
    GameLoop::onUpdate.Remove(this);
    GameLoop::onUpdate.Add([this] { Update(); }, this);
    return tcs;
}

void WebRequestAsync::Update() {
    OVERRIDABLE(Update);
    if (!Request || !(isCancel || Request->isDone())) return;
    tcs.SetResult(!isCancel && Request->succeeded() ? "" : "request error: " + Request->error());
}

void WebRequestAsync::Dispose() {
    OVERRIDABLE(Dispose);
    GameLoop::onUpdate.Remove(this);
    Request = nullptr;
    isCancel = false;
}

float WebRequestAsync::Progress() const {
    OVERRIDABLE(Progress);
    return Request ? Request->progress() : 0;
}

uint64_t WebRequestAsync::ByteDownloaded() const {
    OVERRIDABLE(ByteDownloaded);
    return Request ? Request->downloadedBytes() : 0;
}

}  // namespace QX::Framework
