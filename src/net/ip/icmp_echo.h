#pragma once

#include <chrono>
#include <string>

struct EchoReply {
    enum Status { Success, TimedOut, Failed };

    EchoReply();
    EchoReply(Status status, std::chrono::milliseconds roundTrip = {});

    Status status = Failed;
    std::chrono::milliseconds roundTrip{};
};

/// Sends one ICMP echo without payload and waits for what comes of it. It uses a datagram socket where the system
/// allows that, and else a raw one. Throws when the host is unknown or the echo cannot be sent.
EchoReply SendEcho(const std::string& host, std::chrono::milliseconds timeOut, bool dontFragment);
