#include "qxserve/web_server.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include <fmt/core.h>
#include <httplib.h>

#include "qxserve/envelope.h"
#include "qxserve/faults.h"
#include "qxserve/report.h"

namespace qxserve {
namespace {

namespace fs = std::filesystem;

constexpr const char* loopback = "127.0.0.1";
/// After the kind id comes the folder that "gethotupdatefile" names, or the fixed one of the other games.
constexpr const char* releaseRoute = R"(/\d+/(?:[^/]+/release|android_[^/]+)/(.+))";
constexpr const char* serviceRoute = "/v1/data/(.+)";

std::map<std::string, std::string> RepliesFor(const WebServer::Options& options) {
    std::map<std::string, std::string> replies{
        {"gethotupdatefile",
         options.release.empty() ? R"({"code":"10001","msg":"no release"})" : R"({"code":"10000","data":"release"})"},
        {"check-game-status", R"({"Result":10000,"Message":"","isCheck":"0"})"},
        {"check-game-update", R"({"Result":10000,"Message":"","IsforceUpdate":"2"})"}};
    for (const std::string& rule : options.replies) {
        const auto [command, text] = SplitRule(rule);
        replies[command] = text;
    }
    return replies;
}

/// Nothing for a file that is missing or outside the folder.
std::optional<std::string> ReadUnder(const std::string& folder, const fs::path& name) {
    if (folder.empty() || name.is_absolute() || std::count(name.begin(), name.end(), "..") > 0) return std::nullopt;
    std::error_code error;
    const auto size = fs::file_size(folder / name, error);
    if (error) return std::nullopt;
    std::string bytes(size, '\0');
    if (!std::ifstream(folder / name, std::ios::binary).read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

}  // namespace

class WebServer::State {
public:
    explicit State(const Options& options) : options_(options), replies_(RepliesFor(options)), faults_(options.faults) {
        server_.Post(serviceRoute, [this](const auto& in, auto& out) { AnswerCommand(in, out); });
        server_.Get(releaseRoute, [this](const auto& in, auto& out) { AnswerDownload(in, out); });
        server_.set_tcp_nodelay(true).set_keep_alive_timeout(1).set_keep_alive_max_count(1000);
        // A connection holds its thread, and a client has fifteen downloads going.
        server_.new_task_queue = [] { return new httplib::ThreadPool(40); };
        url = fmt::format("http://{}:{}", loopback, Bind(options.port));
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }

    ~State() {
        stopping_ = true;
        stopping_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string url;

private:
    int Bind(int port) {
        server_.set_socket_options([this](socket_t socket) {
            const int yes = 1;
            ::setsockopt(listener_ = socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        const int bound = port == 0 ? server_.bind_to_any_port(loopback) : server_.bind_to_port(loopback, port) * port;
        if (bound <= 0) throw std::runtime_error(fmt::format("cannot listen on port {}", port));
        // The library's backlog of five would have a burst of connections wait a second for their second try.
        ::listen(listener_, SOMAXCONN);
        return bound;
    }

    void AnswerCommand(const httplib::Request& in, httplib::Response& out) {
        try {
            Report("POST " + in.path + " " + OpenEnvelope(in.body, options_.secret));
        } catch (const std::runtime_error& refusal) {
            Report("POST " + in.path + " refused: " + refusal.what());
            out.status = 403;
            return;
        }
        const auto reply = replies_.find(in.matches[1]);
        Send(in, out, reply == replies_.end() ? std::nullopt : std::optional(reply->second), "application/json");
    }

    void AnswerDownload(const httplib::Request& in, httplib::Response& out) {
        Report("GET " + in.path);
        Send(in, out, ReadUnder(options_.release, in.matches[1].str()), "application/octet-stream");
    }

    void Send(const httplib::Request& in, httplib::Response& out, std::optional<std::string> body, const char* type) {
        const Fault fault = faults_.Take(in.path);
        if (!body || fault == Fault::Missing || fault == Fault::Error) {
            out.status = fault == Fault::Error ? 500 : 404;
            return out.set_content("Something went wrong.", "text/plain");
        }
        if (body->empty()) return;
        if (fault == Fault::Corrupt) body->back() ^= 1;
        const size_t size = body->size();
        out.set_content_provider(size, type, [=, this, body = std::move(*body)](size_t sent, size_t, auto& sink) {
            return SendPiece(body, sent, fault, sink);
        });
    }

    /// False ends the connection.
    bool SendPiece(const std::string& body, size_t sent, Fault fault, httplib::DataSink& sink) {
        const size_t end = fault == Fault::Cut || fault == Fault::Stall ? body.size() / 2 : body.size();
        if (sent >= end && fault == Fault::Stall) stopping_.wait(false);
        if (sent >= end || stopping_) return false;
        size_t size = end - sent;
        if (options_.rate > 0) {
            size = std::min(size, options_.rate / 20 + 1);
            std::this_thread::sleep_for(std::chrono::duration<double>(static_cast<double>(size) / options_.rate));
        }
        return sink.write(body.data() + sent, size);
    }

    const Options options_;
    const std::map<std::string, std::string> replies_;
    Faults faults_;
    httplib::Server server_;
    socket_t listener_ = INVALID_SOCKET;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

WebServer::WebServer(const Options& options) : state_(std::make_unique<State>(options)) {}

WebServer::~WebServer() = default;

const std::string& WebServer::url() const { return state_->url; }

}  // namespace qxserve
