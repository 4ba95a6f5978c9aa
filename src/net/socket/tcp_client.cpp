/*
 * Runs outgoing TCP connections with asio. Socket work happens on one shared I/O thread, host
 * lookups run on pool threads, and a watchdog thread per client keeps its deadline. Connect
 * registers a client and starts it; the lookup hands its addresses to the I/O thread, which tries
 * them in turn and then reads until the connection ends. Calls from other threads touch the atomic
 * state and the locked outbox and post the rest. At shutdown the clients are closed and the
 * threads joined.
 */
#include "net/socket/tcp_client.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include <fcntl.h>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>

#include "net/ip/name_lookup.h"
#include "runtime/loop/loop.h"
#include "runtime/loop/thread_pool.h"
#include "runtime/loop/time.h"
#include "script/override.h"

namespace {

using asio::ip::tcp;
using ListenerPtr = std::shared_ptr<TcpClient::Listener>;

class AsioClient;

/// The thread on which all sockets work. Its callers are on the main thread.
class IoThread {
public:
    /// Never destroyed, since a script may hold a socket to the very end.
    static IoThread& Get() {
        static auto& thread = *new IoThread;
        return thread;
    }

    /// Starts the thread for the first client. Throws once it has stopped.
    void Adopt(const std::shared_ptr<AsioClient>& client);
    /// Closes every client and joins every thread.
    void Stop();
    /// From any thread.
    bool IsStopping() const { return stopping_; }

    asio::io_context context{1};

private:
    asio::executor_work_guard<asio::io_context::executor_type> work_{context.get_executor()};
    std::vector<std::weak_ptr<AsioClient>> clients_;
    std::thread thread_;
    std::atomic<bool> stopping_ = false;
};

/// Sleeps until the program's clock, which may be moved by hand, shows that time. False when told to stop.
bool SleepUntil(double time, const std::stop_token& stop) {
    std::mutex mutex;
    std::condition_variable_any signal;
    std::unique_lock lock(mutex);
    while (!stop.stop_requested() && runtime::Time::realTime() < time) {
        // Nobody signals and the predicate is always false, so a wait ends after 50 milliseconds
        // or on a stop request. Moving the clock by hand wakes nothing, hence the polling.
        signal.wait_for(lock, stop, std::chrono::milliseconds(50), [] { return false; });
    }
    return !stop.stop_requested();
}

/// The listener is owned by the pending operations alone, so the client's owner may be its listener.
class AsioClient final : public TcpClient, public std::enable_shared_from_this<AsioClient> {
public:
    // Needs a shared owner, since shared_from_this is used. The deadline is taken before the
    // lookup is queued, so a slow lookup counts against the time-out too.
    void Start(Target target, double timeOut, ListenerPtr listener) {
        listener_ = listener;
        const double deadline = runtime::Time::realTime() + timeOut;
        watchdog_ = std::jthread([this, deadline] { Watch(deadline); });
        runtime::ThreadPool::Run([self = shared_from_this(), target, listener] { self->LookUp(target, listener); });
    }

    bool IsConnected() const override { return state_ == State::Connected; }

    std::string RemoteAddress() const override {
        if (!IsConnected()) throw std::runtime_error("the socket is not connected");
        return remote_.address().to_string();
    }

    void Write(std::string_view bytes) override {
        const std::lock_guard lock(outboxMutex_);
        // While the connection stands, a non-empty outbox means that a Flush is already posted or
        // waiting for room, so only the first write posts one. Writes of "ab" and "cd" before it
        // runs leave together as "abcd".
        if (outbox_.empty()) Post([this] { Flush(); });
        outbox_ += bytes;
    }

    void Close() override {
        // Changed on the calling thread, so IsConnected is false at once, while the socket is
        // closed later on the I/O thread. That cancels a pending connect or read, whose handler
        // then finds the state Ended.
        state_ = State::Ended;
        stopWatching_.request_stop();
        Post([this] {
            std::error_code ignored;
            if (socket_.is_open()) SendWaiting();
            socket_.close(ignored);
        });
    }

    void JoinWatchdog() {
        if (watchdog_.joinable()) watchdog_.join();
    }

    // Watch listens to stopWatching_ and not to the jthread's own token. Without this request the
    // join that follows could last until the deadline.
    ~AsioClient() override { stopWatching_.request_stop(); }

private:
    enum class State { Connecting, Connected, Ended };

    /// Runs the step on the I/O thread. The listener lasts until then, unless it has gone already.
    template <class Step>
    void Post(Step step) {
        asio::post(socket_.get_executor(), [self = shared_from_this(), kept = listener_.lock(), step] { step(); });
    }

    template <class... P, class... A>
    void Tell(void (Listener::*event)(const TcpClient&, P...), const A&... arguments) {
        const ListenerPtr listener = listener_.lock();
        if (listener && !IoThread::Get().IsStopping())
            runtime::Guarded([&] { (*listener.*event)(*this, arguments...); });
    }

    // Both callers start from Connecting, so success, failure and time-out compete and only the
    // first takes effect. Close stores Ended outright, and no step leaves Ended.
    bool Advance(State from, State to) { return state_.compare_exchange_strong(from, to); }

    /// On the watchdog's thread, which must never own the client: the destructor joins it.
    void Watch(double deadline) {
        if (!SleepUntil(deadline, stopWatching_.get_token())) return;
        asio::post(IoThread::Get().context, [weak = weak_from_this()] {
            const auto self = weak.lock();
            if (!self || !self->Advance(State::Connecting, State::Ended)) return;
            // Closing makes the pending step fail, so OnConnectEnded still follows this event.
            self->Tell(&Listener::OnTimedOut);
            self->Close();
        });
    }

    /// On a pool thread, since a lookup blocks.
    void LookUp(const Target& target, const ListenerPtr& listener) {
        try {
            for (const std::string& address : LookUpHost(target.host, target.isIpv6 ? IpFamily::V6 : IpFamily::V4)) {
                candidates_.emplace_back(asio::ip::make_address(address), target.port);
            }
            Post([this, listener] { TryCandidate(0, "the host has no address"); });
        } catch (const std::exception& error) {
            Post([this, listener, message = std::string(error.what())] { EndConnect(message); });
        }
    }

    // Gives each address a new socket. Non-blocking mode lets write_some answer would_block
    // instead of holding up the I/O thread.
    std::error_code Open(const tcp& protocol) {
        std::error_code error;
        socket_.close(error);
        if (socket_.open(protocol, error)) return error;
        ::fcntl(socket_.native_handle(), F_SETFD, FD_CLOEXEC);
        if (socket_.set_option(tcp::no_delay(true), error)) return error;
        if (socket_.set_option(tcp::socket::receive_buffer_size(readSize), error)) return error;
        return socket_.non_blocking(true, error);
    }

    // Stops at the first address that connects. With two that both fail, index 2 equals the size
    // and EndConnect gets the second one's error; with none, index 0 already does.
    void TryCandidate(size_t index, const std::string& lastError) {
        if (index == candidates_.size() || state_ != State::Connecting) return EndConnect(lastError);
        remote_ = candidates_[index];
        if (const auto error = Open(remote_.protocol())) return TryCandidate(index + 1, error.message());
        socket_.async_connect(remote_,
                              [self = shared_from_this(), kept = listener_.lock(), index](std::error_code error) {
                                  error ? self->TryCandidate(index + 1, error.message()) : self->EndConnect("");
                              });
    }

    void EndConnect(const std::string& error) {
        stopWatching_.request_stop();
        // Fails when Close or the watchdog came first, even if the system did connect. The
        // listener then hears "the socket was closed", and the last line closes the socket.
        const bool isWanted = Advance(State::Connecting, error.empty() ? State::Connected : State::Ended);
        Tell(&Listener::OnConnectEnded, isWanted ? error : "the socket was closed");
        IsConnected() ? Read() : Close();
    }

    void Read() {
        const auto done = [self = shared_from_this(), kept = listener_.lock()](std::error_code error, size_t count) {
            self->EndRead(error, count);
        };
        socket_.async_read_some(asio::buffer(memry), done);
    }

    void EndRead(std::error_code error, size_t count) {
        // After Close the cancelled read ends here in silence; OnReadEnded is for endings that
        // came from the peer or the system.
        if (!IsConnected()) return;
        if (error) {
            Close();
            return Tell(&Listener::OnReadEnded, error == asio::error::eof ? "" : error.message());
        }
        // The view points into memry, which the next read overwrites, so it holds only during this
        // call.
        Tell(&Listener::OnReceived, std::string_view(memry.data(), count));
        if (IsConnected()) Read();
    }

    /// Hands the system as much as it takes.
    std::error_code SendWaiting() {
        // sending_ belongs to the I/O thread, so the lock covers only the swap and not the system
        // calls. If the system takes 6 of 10 bytes, sent_ is 6, and the next round or a later
        // Flush goes on from there.
        std::error_code error;
        while (!error) {
            if (sent_ == sending_.size()) {
                sending_.clear();
                sent_ = 0;
                const std::lock_guard lock(outboxMutex_);
                if (outbox_.empty()) break;
                sending_.swap(outbox_);
            }
            sent_ += socket_.write_some(asio::buffer(sending_) + sent_, error);
        }
        return error;
    }

    void Flush() {
        if (awaitsRoom_) return;
        const std::error_code error = SendWaiting();
        if (error == asio::error::would_block) return AwaitRoom();
        if (!error) return;
        Close();
        Tell(&Listener::OnWriteFailed, error.message());
    }

    void AwaitRoom() {
        awaitsRoom_ = true;
        socket_.async_wait(tcp::socket::wait_write,
                           [self = shared_from_this(), kept = listener_.lock()](std::error_code) {
                               // Closing the socket ends the wait as well. Bytes still in sending_
                               // then fail to go out, and that is how OnWriteFailed can come after
                               // a Close.
                               self->awaitsRoom_ = false;
                               self->Flush();
                           });
    }

    std::weak_ptr<Listener> listener_;
    std::atomic<State> state_ = State::Connecting;
    /// Constant once connected.
    tcp::endpoint remote_;

    std::mutex outboxMutex_;
    std::string outbox_;

    // The I/O thread's own.
    tcp::socket socket_{IoThread::Get().context};
    std::vector<tcp::endpoint> candidates_;
    std::array<char, readSize> memry;
    std::string sending_;
    size_t sent_ = 0;
    bool awaitsRoom_ = false;

    std::stop_source stopWatching_;
    // Declared last so that it is destroyed first: its join ends the thread while the members it
    // uses still exist.
    std::jthread watchdog_;
};

void IoThread::Adopt(const std::shared_ptr<AsioClient>& client) {
    if (stopping_) throw std::runtime_error("the program is ending");
    if (!thread_.joinable()) thread_ = std::thread([this] { context.run(); });
    std::erase_if(clients_, [](const auto& weak) { return weak.expired(); });
    clients_.push_back(client);
}

void IoThread::Stop() {
    // Set first, so that Adopt refuses new clients and Tell goes silent before the clients are
    // closed.
    stopping_ = true;
    for (const auto& weak : std::exchange(clients_, {})) {
        const auto client = weak.lock();
        if (!client) continue;
        client->Close();
        client->JoinWatchdog();
    }
    // Without the guard, run() returns once the closed clients' handlers are done, which lets the
    // join end.
    work_.reset();
    if (thread_.joinable()) thread_.join();
}

const bool stopsAtShutdown = (runtime::Loop::On(runtime::Phase::Shutdown).Add([] { IoThread::Get().Stop(); }), true);

}  // namespace

TcpClient::Target::Target() { OVERRIDABLE_NEW(Target); }

TcpClient::Target::Target(std::string host_, uint16_t port_, bool isIpv6_)
    : host(std::move(host_)), port(port_), isIpv6(isIpv6_) {
    OVERRIDABLE_NEW(Target, host, port, isIpv6);
}

std::shared_ptr<TcpClient> TcpClient::Connect(Target target, double timeOut, std::shared_ptr<Listener> listener) {
    OVERRIDABLE_STATIC(Connect, target, timeOut, listener);
    if (target.host.empty()) throw std::invalid_argument("the host is empty");
    const auto client = std::make_shared<AsioClient>();
    // Adopt comes first because it may throw, and nothing has been started for the client by then.
    IoThread::Get().Adopt(client);
    client->Start(std::move(target), timeOut, std::move(listener));
    return client;
}
