/*
 * Runs an httplib server on its own thread and lets a function of the test answer the requests. A
 * request is copied into a plain Request, and the Reply is sent whole or with the fault it asks
 * for. Faulty bodies are produced by callbacks on the server's worker threads, which share the
 * stop flag and the byte count in State. State must therefore outlive the workers, and the
 * destructor has to release them before it joins.
 */
#include "support/http_server.h"

#include <httplib.h>

#include "runtime/base/strings.h"
#include "support/process.h"

struct HttpServer::State {
    std::unique_ptr<httplib::Server> server;
    std::string base;
    TempFolder keys;
    std::atomic<bool> stopping = false;
    std::atomic<uint64_t> streamed = 0;
    std::thread thread;
};

namespace {

std::unique_ptr<httplib::Server> MakeServer(bool tls, const TempFolder& folder) {
    if (!tls) return std::make_unique<httplib::Server>();
    const std::string certificate = folder / "certificate.pem", key = folder / "key.pem";
    RunProgram({"openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", key,
                "-out", certificate});
    // The key and certificate must be on disk by now, since they are loaded from these paths.
    return std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str());
}

HttpServer::Request Describe(const httplib::Request& in) {
    HttpServer::Request request{in.method, in.target, {}, in.body, {}, in.remote_port};
    // When a header is repeated, the last value wins, as the map holds one for a name.
    for (const auto& [name, value] : in.headers) request.headers[runtime::ToLower(name)] = value;
    for (const auto& [name, part] : in.files) request.form[name] = part.content;
    return request;
}

}  // namespace

HttpServer::HttpServer(std::function<Reply(const Request&)> answer, bool tls) : state_(std::make_unique<State>()) {
    // The references point into State, not into this call, and stay good until the destructor has
    // joined the thread.
    const auto handle = [answer, &stopping = state_->stopping, &streamed = state_->streamed](const httplib::Request& in,
                                                                                             httplib::Response& out) {
        const Reply reply = answer(Describe(in));
        out.status = reply.status;
        for (const auto& [name, value] : reply.headers) out.set_header(name, value);
        if (reply.fault == Reply::None) return out.set_content(reply.body, "application/octet-stream");
        if (reply.fault == Reply::Endless) {
            return out.set_chunked_content_provider(
                "application/octet-stream", [body = reply.body, &stopping, &streamed](size_t, httplib::DataSink& sink) {
                    // Finishes the reply in good order, unlike the false below, which breaks the
                    // connection. The count is shared by all endless replies and looked at before
                    // a write, so it can pass the cap by less than one body per connection. A body
                    // of 1 MiB goes out 128 times.
                    if (streamed >= streamCap) return sink.done(), true;
                    if (stopping || !sink.write(body.data(), body.size())) return false;
                    streamed += body.size();
                    return true;
                });
        }
        if (reply.fault == Reply::Trickle) {
            return out.set_content_provider(
                reply.body.size(), "application/octet-stream",
                [body = reply.body, piece = reply.piece, &stopping](size_t offset, size_t, httplib::DataSink& sink) {
                    std::this_thread::sleep_for(trickleGap);
                    // With a body of five bytes and pieces of two, the calls send 2, 2 and 1
                    // bytes, at offsets 0, 2 and 4.
                    return !stopping && sink.write(body.data() + offset, std::min(piece, body.size() - offset));
                });
        }
        const auto provide = [reply, &stopping](size_t, httplib::DataSink& sink) {
            // Of five bytes, two are sent. The false at the end then makes the library drop the
            // connection, so this runs once for a reply.
            sink.write(reply.body.data(), reply.body.size() / 2);
            // Sleeps until the destructor sets the flag and notifies; setting it alone would not
            // wake the worker.
            if (reply.fault == Reply::Stall) stopping.wait(false);
            return false;
        };
        if (!reply.sized) return out.set_chunked_content_provider("application/octet-stream", provide);
        out.set_content_provider(
            reply.body.size(), "application/octet-stream",
            [provide](size_t offset, size_t, httplib::DataSink& sink) { return provide(offset, sink); });
    };
    state_->server = MakeServer(tls, state_->keys);
    httplib::Server& server = *state_->server;
    server.Get(".*", handle).Post(".*", handle).Put(".*", handle).set_tcp_nodelay(true).set_keep_alive_timeout(1);
    // A stalled or trickling reply keeps its worker busy, so the number of threads bounds how many
    // can run at once. The server takes ownership of the pool.
    server.new_task_queue = [] { return new httplib::ThreadPool(20); };
    socket_t listener = INVALID_SOCKET;
    // Keeps hold of the socket while binding, for the call to listen below.
    server.set_socket_options([&listener](socket_t socket) { listener = socket; });
    // The system picks the port during the bind, so the address is known before the thread starts.
    state_->base = (tls ? "https" : "http") + ("://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1")));
    ::listen(listener, SOMAXCONN);  // The library's own backlog is five.
    state_->thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
}

HttpServer::~HttpServer() {
    // The order matters: stalled workers must be woken first, because the listening thread ends
    // only when its workers have, and the join would otherwise wait for ever.
    state_->stopping = true;
    state_->stopping.notify_all();
    state_->server->stop();
    state_->thread.join();
}

std::string HttpServer::Url(const std::string& path) const { return state_->base + path; }

uint64_t HttpServer::streamed() const { return state_->streamed; }

std::string HttpServer::certificate() const { return state_->keys / "certificate.pem"; }
