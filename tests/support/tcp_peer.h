#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The server's end of loopback connections, driven by hand. Every wait throws after half a minute.
class TcpPeer {
public:
    explicit TcpPeer(bool isIpv6 = false);
    TcpPeer(const TcpPeer&) = delete;
    TcpPeer& operator=(const TcpPeer&) = delete;
    ~TcpPeer();

    uint16_t port() const { return port_; }

    /// Takes the next connection in place of the last.
    void Accept();
    /// Fills the queue of waiting connections, so that further attempts hang.
    void Stall();
    /// Stops short when the other end has gone.
    void Send(std::string_view bytes) const;
    /// Fewer only when the other end has closed.
    std::string Receive(size_t count) const;
    void Close();
    void Reset();

    /// A plain IPv4 connection to this peer, with the game client's socket options. It is closed with the peer.
    int Dial();

private:
    int listener_;
    int connection_ = -1;
    std::vector<int> dialled_;
    uint16_t port_ = 0;
};
