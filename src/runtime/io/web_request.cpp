#include "runtime/io/web_request.h"

#include <algorithm>

#include "runtime/base/class_info.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "runtime/io/local_address.h"
#include "runtime/io/transfer.h"
#include "runtime/loop/thread_pool.h"

namespace runtime {
namespace {

using Result = WebRequest::Result;

[[maybe_unused]] const Description formSection = Describe<FormSection>("Runtime.FormSection")
                                                     .Field("name", &FormSection::name)
                                                     .Field("data", &FormSection::data)
                                                     .Field("fileName", &FormSection::fileName)
                                                     .Field("contentType", &FormSection::contentType);

void CheckHeaderText(const std::string& text) {
    if (text.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos) return;
    throw std::invalid_argument("a request header cannot hold a line break");
}

void TransferLocally(Transfer& transfer) {
    try {
        // Callers that build addresses for the web escape spaces, whatever the scheme.
        const std::string address = local::Exists(transfer.url) ? transfer.url : ReplaceAll(transfer.url, "%20", " ");
        if (!local::Exists(address)) return transfer.Finish(Result::ProtocolError, {"404 Not Found", 404});
        std::string body = local::Read(address);
        transfer.received = body.size();
        if (transfer.bodyLimit && body.size() > *transfer.bodyLimit) {
            return transfer.Finish(Result::DataProcessingError, {transfer.TooLong(*transfer.bodyLimit)});
        }
        if (transfer.savePath.empty()) return transfer.Finish(Result::Success, {"", 200, {}, std::move(body)});
        files::Replacement file(transfer.savePath);
        file.Write(body);
        transfer.Save(file, {"", 200});
    } catch (const std::exception& error) {
        transfer.Finish(Result::DataProcessingError, Transfer::Failure(error));
    }
}

const Transfer::Outcome& OutcomeOf(const Transfer& transfer) {
    static const Transfer::Outcome none;
    return transfer.result == Result::InProgress ? none : transfer.outcome;
}

}  // namespace

WebRequest::WebRequest(std::string url, std::string method) : transfer_(std::make_shared<Transfer>()) {
    CheckHeaderText(method);
    transfer_->url = std::move(url);
    transfer_->method = std::move(method);
}

WebRequest::~WebRequest() { Abort(); }

Transfer& WebRequest::Unsent() {
    if (sent_) throw std::logic_error("the request has already been sent");
    return *transfer_;
}

void WebRequest::SetTimeout(int seconds) { Unsent().timeout = std::max(seconds, 0); }

void WebRequest::SetHeader(const std::string& name, const std::string& value) {
    CheckHeaderText(name + value);
    std::erase_if(Unsent().headers,
                  [&](const std::string& line) { return ToLower(line).starts_with(ToLower(name) + ":"); });
    Unsent().headers.push_back(name + ": " + value);
}

void WebRequest::SetBody(std::string bytes, const std::optional<std::string>& contentType) {
    if (contentType) SetHeader("Content-Type", *contentType);
    Unsent().upload = std::move(bytes);
}

void WebRequest::SetForm(std::vector<FormSection> sections) {
    for (const FormSection& section : sections) CheckHeaderText(section.contentType);
    Unsent().form = std::move(sections);
}

void WebRequest::SaveTo(std::string path) {
    if (path.empty()) throw std::invalid_argument("a download needs a file to go to");
    Unsent().savePath = std::move(path);
}

void WebRequest::SetBodyLimit(uint64_t bytes) { Unsent().bodyLimit = bytes; }

void WebRequest::SetConnection(Connection connection) { Unsent().connection = connection; }

void WebRequest::SetCertificateHandler(std::shared_ptr<CertificateHandler> handler) {
    Unsent().certificateHandler = std::move(handler);
}

void WebRequest::CheckSavedFile(std::function<void(const std::string&)> check) {
    Unsent().savedFileCheck = std::move(check);
}

Until WebRequest::Send() {
    const bool isLocal = local::IsLocal(Unsent().url);
    sent_ = true;
    if (isLocal && transfer_->method != "GET") Fail("Not a web address");
    if (!isDone()) {
        isLocal ? ThreadPool::Run([transfer = transfer_] { TransferLocally(*transfer); })
                : HttpWorker::Start(transfer_);
    }
    return Until([transfer = transfer_] { return transfer->result != Result::InProgress; });
}

void WebRequest::Fail(std::string error) { transfer_->Finish(Result::ConnectionError, {std::move(error)}); }

void WebRequest::BlockUntilDone() const {
    if (sent_) transfer_->result.wait(Result::InProgress);
}

const std::string& WebRequest::url() const { return transfer_->url; }

Result WebRequest::result() const { return transfer_->result; }

uint64_t WebRequest::downloadedBytes() const { return transfer_->received; }

float WebRequest::progress() const {
    if (isDone()) return 1;
    const uint64_t expected = transfer_->expected;
    return expected ? std::min(1.0f, static_cast<float>(downloadedBytes()) / static_cast<float>(expected)) : 0;
}

const std::string& WebRequest::error() const { return OutcomeOf(*transfer_).error; }

int WebRequest::responseCode() const { return OutcomeOf(*transfer_).status; }

std::optional<std::string> WebRequest::GetResponseHeader(const std::string& name) const {
    const auto& headers = OutcomeOf(*transfer_).headers;
    const auto found = headers.find(ToLower(name));
    return found == headers.end() ? std::nullopt : std::optional(found->second);
}

bool WebRequest::isDiskFull() const { return OutcomeOf(*transfer_).isDiskFull; }

const std::string& WebRequest::data() const { return OutcomeOf(*transfer_).body; }

std::string WebRequest::text() const { return std::string(WithoutByteOrderMark(data())); }

std::string WebRequest::TakeData() { return isDone() ? std::exchange(transfer_->outcome.body, "") : ""; }

}  // namespace runtime
