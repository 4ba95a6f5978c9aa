#include "qxserve/game_server.h"

#include <array>
#include <thread>
#include <utility>

#include <fmt/core.h>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include "qxserve/game_wire.h"
#include "qxserve/report.h"

namespace qxserve {
namespace {

using asio::ip::tcp;
using std::chrono::milliseconds;

const GamePacket heartbeat{0, 10, ""};

/// One client. It lives as long as it waits for something.
class Visit : public std::enable_shared_from_this<Visit> {
public:
    /// A pulse of zero means that the framing has no heartbeats.
    Visit(tcp::socket socket, std::unique_ptr<GameWire> wire, milliseconds pulse)
        : socket_(std::move(socket)), timer_(socket_.get_executor()), wire_(std::move(wire)), pulse_(pulse) {}

    void Read() {
        socket_.async_read_some(asio::buffer(chunk_), [self = shared_from_this()](std::error_code error, size_t count) {
            error ? self->End("the client has left") : self->Receive(count);
        });
    }

private:
    void Receive(size_t count) {
        received_.append(chunk_.data(), count);
        try {
            while (const auto packet = wire_->Take(received_)) Answer(*packet);
            Read();
        } catch (const std::exception& error) {
            End(fmt::format("dropped a client for {}", error.what()));
        }
    }

    void Answer(const GamePacket& packet) {
        const bool beats = pulse_.count() > 0;
        if (beats && packet.main == heartbeat.main && packet.sub == heartbeat.sub) {
            return Report(fmt::format("game: heartbeat answered with {} bytes", packet.body.size()));
        }
        Report(fmt::format("game: packet {}/{} with {} bytes", packet.main, packet.sub, packet.body.size()));
        Send(packet);
        if (beats && !std::exchange(isBeating_, true)) Beat();
    }

    void Beat() {
        timer_.expires_after(pulse_);
        timer_.async_wait([self = shared_from_this()](std::error_code) {
            if (!self->socket_.is_open()) return;
            self->Send(heartbeat);
            self->Beat();
        });
    }

    void Send(const GamePacket& packet) {
        waiting_ += wire_->Frame(packet);
        Flush();
    }

    void Flush() {
        if (!sending_.empty() || waiting_.empty()) return;
        sending_.swap(waiting_);
        asio::async_write(socket_, asio::buffer(sending_), [self = shared_from_this()](std::error_code error, size_t) {
            self->sending_.clear();
            if (!error) self->Flush();
        });
    }

    void End(const std::string& reason) {
        Report("game: " + reason);
        std::error_code ignored;
        socket_.close(ignored);
        timer_.cancel();
    }

    tcp::socket socket_;
    asio::steady_timer timer_;
    std::unique_ptr<GameWire> wire_;
    milliseconds pulse_;
    bool isBeating_ = false;
    std::array<char, 4096> chunk_;
    std::string received_, waiting_, sending_;
};

/// Each client gets a copy of the wire.
template <class Wire>
void Accept(tcp::acceptor& acceptor, const Wire& wire, milliseconds pulse) {
    acceptor.async_accept([&acceptor, wire, pulse](std::error_code error, tcp::socket socket) {
        if (!error) {
            socket.set_option(tcp::no_delay(true), error);
            std::make_shared<Visit>(std::move(socket), std::make_unique<Wire>(wire), pulse)->Read();
        }
        Accept(acceptor, wire, pulse);
    });
}

}  // namespace

struct GameServer::State {
    asio::io_context context;
    tcp::acceptor plain{context, {asio::ip::address_v4::loopback(), 0}};
    tcp::acceptor ciphered{context, {asio::ip::address_v4::loopback(), 0}};
    std::jthread thread;
};

GameServer::GameServer(const Settings& settings, milliseconds heartbeat) : state_(std::make_unique<State>()) {
    Accept(state_->plain, PlainWire(), milliseconds::zero());
    Accept(state_->ciphered, CipheredWire(settings), heartbeat);
    state_->thread = std::jthread([this] { state_->context.run(); });
}

GameServer::~GameServer() {
    state_->context.stop();
    state_->thread.join();
}

int GameServer::plainPort() const { return state_->plain.local_endpoint().port(); }

int GameServer::cipheredPort() const { return state_->ciphered.local_endpoint().port(); }

}  // namespace qxserve
