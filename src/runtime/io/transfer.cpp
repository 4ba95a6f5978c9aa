#include "runtime/io/transfer.h"

#include <chrono>
#include <cstdlib>
#include <limits>
#include <thread>

#include <curl/curl.h>
#include <fmt/core.h>

#include "runtime/base/error.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "runtime/loop/thread_pool.h"

namespace runtime {
namespace {

using Result = WebRequest::Result;
using Clock = std::chrono::steady_clock;

constexpr const char* timedOut = "Request timeout";

template <class T, auto release>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(release), release>>;

/// One transfer while libcurl works on it.
class Exchange {
public:
    explicit Exchange(std::shared_ptr<Transfer> transfer) : transfer_(std::move(transfer)) {
        Set(CURLOPT_URL, ReplaceAll(transfer_->url, " ", "%20").c_str());
        // A saved body weighs on no memory.
        bodyLimit_ = transfer_->bodyLimit.value_or(transfer_->savePath.empty() ? WebRequest::replyLimit.load()
                                                                               : std::numeric_limits<uint64_t>::max());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, 32L);
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_BUFFERSIZE, 256L * 1024);
        Set(CURLOPT_TIMEOUT, static_cast<long>(transfer_->timeout));
        Set(CURLOPT_WRITEFUNCTION, &Receive<&Exchange::OnBody>);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_HEADERFUNCTION, &Receive<&Exchange::OnHeader>);
        Set(CURLOPT_HEADERDATA, this);
        SetHeaders();
        SetUpload();
        SetConnection();
    }

    CURL* handle() const { return easy_.get(); }
    bool IsAbandoned() const { return transfer_->result != Result::InProgress; }

    void EndIfStalled() {
        const curl_off_t downloaded = Info<curl_off_t>(CURLINFO_SIZE_DOWNLOAD_T);
        // The body of a redirect never reaches `OnBody`, but it could go on for ever all the same.
        if (std::cmp_greater(downloaded, bodyLimit_)) return End(Result::DataProcessingError, TooLong());
        const curl_off_t moved = downloaded + Info<curl_off_t>(CURLINFO_SIZE_UPLOAD_T);
        const Clock::time_point now = Clock::now();
        if (std::exchange(moved_, moved) != moved) lastMove_ = now;
        if (transfer_->timeout != 0) return;
        const std::chrono::duration<float> silence = now - lastMove_;
        if (silence.count() > WebRequest::stallLimit) return End(Result::ConnectionError, timedOut);
        EndIfTooSlow(now, moved);
    }

    void Finish(CURLcode code) {
        const long status = Info<long>(CURLINFO_RESPONSE_CODE);
        outcome_.status = static_cast<int>(status);
        if (!outcome_.error.empty()) return End(Result::DataProcessingError, outcome_.error);
        if (code == CURLE_OPERATION_TIMEDOUT) return End(Result::ConnectionError, timedOut);
        if (code != CURLE_OK) return End(Result::ConnectionError, curl_easy_strerror(code));
        // A redirect that led nowhere has not brought what was asked for either.
        if (status >= 300) return End(Result::ProtocolError, statusText_);
        if (transfer_->savePath.empty()) return End(Result::Success, "");
        Deliver();
    }

    void End(Result result, std::string error) {
        file_.reset();
        outcome_.error = std::move(error);
        transfer_->Finish(result, std::move(outcome_));
    }

private:
    template <class T>
    void Set(CURLoption option, T value) {
        curl_easy_setopt(handle(), option, value);
    }

    template <class T>
    T Info(CURLINFO what) const {
        T value{};
        curl_easy_getinfo(handle(), what, &value);
        return value;
    }

    /// Each byte of a trickle would put off the stall for good, so the speed is weighed over whole windows as well.
    void EndIfTooSlow(Clock::time_point now, curl_off_t moved) {
        const float window = WebRequest::speedWindow;
        const std::chrono::duration<float> elapsed = now - windowStart_;
        if (window <= 0 || elapsed.count() < window) return;
        const double floor = static_cast<double>(WebRequest::slowestSpeed) * elapsed.count();
        if (static_cast<double>(moved - movedBeforeWindow_) < floor) return End(Result::ConnectionError, timedOut);
        windowStart_ = now;
        movedBeforeWindow_ = moved;
    }

    void SetConnection() {
        if (!transfer_->connection.keepAlive) Set(CURLOPT_FORBID_REUSE, 1L);
        if (!transfer_->connection.useProxy) Set(CURLOPT_PROXY, "");
        if (const char* roots = std::getenv("SSL_CERT_FILE")) Set(CURLOPT_CAINFO, roots);
        if (!transfer_->certificateHandler) return;
        Set(CURLOPT_CERTINFO, 1L);
        Set(CURLOPT_PREREQDATA, this);
        Set(
            CURLOPT_PREREQFUNCTION, +[](void* self, char*, char*, int, int) {
                return static_cast<Exchange*>(self)->AcceptsCertificate() ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
            });
    }

    bool AcceptsCertificate() {
        const auto* chain = Info<curl_certinfo*>(CURLINFO_CERTINFO);
        if (!chain || chain->num_of_certs == 0) return true;  // There has been no handshake.
        ServerCertificate certificate{.isValid = Info<long>(CURLINFO_SSL_VERIFYRESULT) == 0};
        for (const curl_slist* line = chain->certinfo[0]; line; line = line->next) {
            if (const std::string_view text = line->data; text.starts_with("Cert:")) certificate.bytes = text.substr(5);
        }
        bool accepted = false;
        Guarded([&] { accepted = transfer_->certificateHandler->ValidateCertificate(certificate); });
        if (!accepted) Set(CURLOPT_FORBID_REUSE, 1L);
        return accepted;
    }

    void SetHeaders() {
        headers_.reset(curl_slist_append(nullptr, "Expect:"));
        for (const std::string& line : transfer_->headers) curl_slist_append(headers_.get(), line.c_str());
        if (!transfer_->connection.keepAlive) curl_slist_append(headers_.get(), "Connection: close");
        Set(CURLOPT_HTTPHEADER, headers_.get());
    }

    void SetUpload() {
        if (transfer_->method == "GET") return;
        if (transfer_->method != "POST") {
            Set(CURLOPT_CUSTOMREQUEST, transfer_->method.c_str());
            // The method follows a redirect, so the body must too.
            Set(CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
        }
        if (transfer_->form.empty()) {
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer_->upload.size()));
            return Set(CURLOPT_POSTFIELDS, transfer_->upload.data());
        }
        form_.reset(curl_mime_init(handle()));
        for (const FormSection& section : transfer_->form) {
            curl_mimepart* part = curl_mime_addpart(form_.get());
            curl_mime_name(part, section.name.c_str());
            curl_mime_data(part, section.data.data(), section.data.size());
            if (!section.fileName.empty()) curl_mime_filename(part, section.fileName.c_str());
            if (!section.contentType.empty()) curl_mime_type(part, section.contentType.c_str());
        }
        Set(CURLOPT_MIMEPOST, form_.get());
    }

    /// No exception may pass through the library: one ends the transfer instead.
    template <void (Exchange::*handler)(std::string_view)>
    static size_t Receive(char* bytes, size_t, size_t size, void* self) {
        auto& exchange = *static_cast<Exchange*>(self);
        try {
            (exchange.*handler)({bytes, size});
            return size;
        } catch (const std::exception& error) {
            exchange.outcome_.error = error.what();
            exchange.outcome_.isDiskFull = files::IsWantOfSpace(error);
            return 0;
        }
    }

    void OnHeader(std::string_view line) {
        if (line.starts_with("HTTP/")) {
            // Those of a redirect.
            outcome_.headers.clear();
            transfer_->expected = 0;
            statusText_ = Trim(line.substr(line.find(' ') + 1));
            return;
        }
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) return;
        const std::string name = ToLower(line.substr(0, colon));
        outcome_.headers[name] = Trim(line.substr(colon + 1));
        if (name == "content-length") transfer_->expected = ParseInt64(outcome_.headers[name]).value_or(0);
    }

    void OnBody(std::string_view piece) {
        if ((transfer_->received += piece.size()) > bodyLimit_) throw std::length_error(TooLong());
        transfer_->savePath.empty() ? void(outcome_.body += piece) : File().Write(piece);
    }

    std::string TooLong() const { return transfer_->TooLong(bodyLimit_); }

    files::Replacement& File() {
        if (!file_) file_ = std::make_shared<files::Replacement>(transfer_->savePath);
        return *file_;
    }

    /// Waiting for the disk here would stall the other transfers.
    void Deliver() {
        ThreadPool::Run([transfer = transfer_, file = std::move(file_), outcome = std::move(outcome_)]() mutable {
            // Its temporary goes with it, before the job counts as done.
            std::shared_ptr<files::Replacement> saved = std::move(file);
            try {
                if (transfer->result != Result::InProgress) return;
                if (!saved) saved = std::make_shared<files::Replacement>(transfer->savePath);
                transfer->Save(*saved, std::move(outcome));
            } catch (const std::exception& error) {
                saved.reset();
                transfer->Finish(Result::DataProcessingError, Transfer::Failure(error, outcome.status));
            }
        });
    }

    std::shared_ptr<Transfer> transfer_;
    Owned<curl_slist, curl_slist_free_all> headers_;
    Owned<curl_mime, curl_mime_free> form_;
    Owned<CURL, curl_easy_cleanup> easy_{curl_easy_init()};
    std::shared_ptr<files::Replacement> file_;
    Transfer::Outcome outcome_;
    std::string statusText_;
    uint64_t bodyLimit_ = 0;
    curl_off_t moved_ = 0;
    Clock::time_point lastMove_ = Clock::now();
    curl_off_t movedBeforeWindow_ = 0;
    Clock::time_point windowStart_ = lastMove_;
};

class Worker {
public:
    Worker() {
        curl_multi_setopt(multi_.get(), CURLMOPT_MAXCONNECTS, 32L);
        thread_ = std::thread([this] { Run(); });
    }
    ~Worker() {
        stopping_ = true;
        curl_multi_wakeup(multi_.get());
        thread_.join();
    }

    void Add(std::shared_ptr<Transfer> transfer) {
        const std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(transfer));
        curl_multi_wakeup(multi_.get());
    }

private:
    void Run() {
        while (!stopping_) {
            AdmitIncoming();
            int running = 0;
            curl_multi_perform(multi_.get(), &running);
            CollectFinished();
            curl_multi_poll(multi_.get(), nullptr, 0, exchanges_.empty() ? 60'000 : 100, nullptr);
        }
        AdmitIncoming();
        for (auto& [handle, exchange] : exchanges_) exchange->End(Result::ConnectionError, "Request aborted");
        CollectFinished();
    }

    void AdmitIncoming() {
        const std::lock_guard lock(mutex_);
        for (auto& transfer : std::exchange(incoming_, {})) {
            if (const long limit = transfer->connection.hostLimit) {
                curl_multi_setopt(multi_.get(), CURLMOPT_MAX_HOST_CONNECTIONS, limit);
            }
            auto exchange = std::make_unique<Exchange>(std::move(transfer));
            curl_multi_add_handle(multi_.get(), exchange->handle());
            exchanges_.emplace(exchange->handle(), std::move(exchange));
        }
    }

    void CollectFinished() {
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
            const auto finished = exchanges_.extract(message->easy_handle);
            finished.mapped()->Finish(message->data.result);
            curl_multi_remove_handle(multi_.get(), finished.key());
        }
        std::erase_if(exchanges_, [this](const auto& entry) {
            entry.second->EndIfStalled();
            return entry.second->IsAbandoned() && curl_multi_remove_handle(multi_.get(), entry.first) == CURLM_OK;
        });
    }

    Owned<CURLM, curl_multi_cleanup> multi_{curl_multi_init()};
    std::map<CURL*, std::unique_ptr<Exchange>> exchanges_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Transfer>> incoming_;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

std::mutex workerMutex;
std::unique_ptr<Worker> worker;
bool stopped = false;

}  // namespace

void Transfer::Finish(WebRequest::Result how, Outcome what) {
    const std::lock_guard lock(finishing_);
    if (result != Result::InProgress) return;
    outcome = std::move(what);
    result = how;
    result.notify_all();
}

void Transfer::Save(files::Replacement& file, Outcome what) {
    // The check reads the whole file, and an abort must not wait for that.
    if (savedFileCheck) savedFileCheck(file.temporary());
    file.Flush();
    const std::lock_guard lock(finishing_);
    if (result != Result::InProgress) return;
    file.Commit();
    outcome = std::move(what);
    result = Result::Success;
    result.notify_all();
}

Transfer::Outcome Transfer::Failure(const std::exception& error, int status) {
    return {error.what(), status, {}, "", files::IsWantOfSpace(error)};
}

std::string Transfer::TooLong(uint64_t limit) const {
    return fmt::format("Reply longer than {} bytes from {}", limit, url);
}

void HttpWorker::Start(std::shared_ptr<Transfer> transfer) {
    const std::lock_guard lock(workerMutex);
    if (stopped) return transfer->Finish(Result::ConnectionError, {"Request aborted"});
    if (!worker) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        worker = std::make_unique<Worker>();
    }
    worker->Add(std::move(transfer));
}

void HttpWorker::Stop() {
    const std::lock_guard lock(workerMutex);
    stopped = true;
    worker.reset();
}

}  // namespace runtime
