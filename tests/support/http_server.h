#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

/// A real HTTP server on loopback, answering on threads of its own.
class HttpServer {
public:
    struct Request {
        std::string method;
        /// As it was sent, with its query.
        std::string target;
        /// By lower-case name.
        std::map<std::string, std::string> headers;
        std::string body;
        /// The content of each part of a multipart form.
        std::map<std::string, std::string> form;
        /// The same for requests over one connection.
        int clientPort;
    };

    struct Reply {
        enum Fault { None, Cut, Stall, Endless, Trickle };

        std::string body;
        int status = 200;
        std::map<std::string, std::string> headers;
        /// After half of the body, the connection is closed, or left silent until the server goes. An endless reply
        /// sends the body over and over, in chunks, for as long as the client reads, until `streamCap` bytes have gone
        /// in all. A trickle sends the body `piece` bytes at a time, `trickleGap` apart.
        Fault fault = None;
        /// With a fault, whether the length of the body is told; otherwise it goes in chunks.
        bool sized = true;
        size_t piece = 1;
    };

    /// With `tls`, it speaks https under a certificate that nobody trusts.
    explicit HttpServer(std::function<Reply(const Request&)> answer, bool tls = false);
    ~HttpServer();

    /// Where endless replies stop, so that a client that never gives up cannot take the whole machine.
    static constexpr uint64_t streamCap = 128 << 20;
    static constexpr std::chrono::milliseconds trickleGap{100};

    std::string Url(const std::string& path = "") const;
    /// The bytes of endless replies that have gone into the connections so far.
    uint64_t streamed() const;
    /// The PEM file, for a test that does trust it.
    std::string certificate() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
