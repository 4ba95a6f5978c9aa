/*
 * Plays the server's side of TCP connections with plain blocking sockets. The constructor listens
 * on a loopback port that the system picks; Accept then holds one connection at a time, on which
 * Send, Receive, Close and Reset work. Dial makes client sockets to the same port, which live
 * until the destructor.
 */
#include "support/tcp_peer.h"

#include <system_error>
#include <utility>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

template <class Result>
Result Checked(Result result) {
    if (result < 0) throw std::system_error(errno, std::generic_category(), "the peer failed");
    return result;
}

template <class T>
void SetOption(int socket, int level, int option, T value) {
    Checked(::setsockopt(socket, level, option, &value, sizeof value));
}

sockaddr_in Loopback(uint16_t port) { return {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}}; }

/// Gives the port that the system chose.
template <class Address>
uint16_t Bind(int socket, Address address, uint16_t Address::*port) {
    socklen_t size = sizeof address;
    Checked(::bind(socket, reinterpret_cast<sockaddr*>(&address), size));
    // The address went in with port 0, so the chosen port has to be asked for. It comes back in
    // network byte order.
    Checked(::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size));
    return ntohs(address.*port);
}

}  // namespace

TcpPeer::TcpPeer(bool isIpv6) : listener_(Checked(::socket(isIpv6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0))) {
    port_ = isIpv6 ? Bind(listener_, sockaddr_in6{AF_INET6, 0, 0, in6addr_loopback}, &sockaddr_in6::sin6_port)
                   : Bind(listener_, Loopback(0), &sockaddr_in::sin_port);
    // Accepted connections inherit these.
    SetOption(listener_, SOL_SOCKET, SO_RCVTIMEO, timeval{30, 0});
    SetOption(listener_, SOL_SOCKET, SO_SNDTIMEO, timeval{30, 0});
    SetOption(listener_, IPPROTO_TCP, TCP_NODELAY, 1);
    Checked(::listen(listener_, SOMAXCONN));
}

TcpPeer::~TcpPeer() {
    Close();
    for (const int socket : dialled_) ::close(socket);
    ::close(listener_);
}

void TcpPeer::Accept() {
    Close();
    // If this throws, for instance on a timeout, connection_ is still -1 from the Close before it.
    connection_ = Checked(::accept(listener_, nullptr, nullptr));
}

void TcpPeer::Stall() {
    // Listening again only changes the queue's length. On Linux a queue of 0 still holds one
    // connection, which the Dial below takes up.
    Checked(::listen(listener_, 0));
    Dial();
}

// Without MSG_NOSIGNAL, writing to a closed connection would end the whole process with SIGPIPE.
void TcpPeer::Send(std::string_view bytes) const { ::send(connection_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

std::string TcpPeer::Receive(size_t count) const {
    std::string bytes(count, '\0');
    // Cut to what came: asked for 5 bytes, with the other end closing after 3, it gives 3.
    bytes.resize(Checked(::recv(connection_, bytes.data(), count, MSG_WAITALL)));
    return bytes;
}

void TcpPeer::Close() {
    // Set to -1 so that a second Close does nothing; the system may have given the old number to
    // another file by then.
    if (connection_ >= 0) ::close(std::exchange(connection_, -1));
}

void TcpPeer::Reset() {
    // Lingering for zero seconds makes the close send a reset instead of the usual orderly end.
    SetOption(connection_, SOL_SOCKET, SO_LINGER, linger{1, 0});
    Close();
}

// Needs a peer made for IPv4, as it dials the IPv4 loopback address.
int TcpPeer::Dial() {
    // Stored before it connects, so that the destructor closes it even when connecting throws.
    const int socket = dialled_.emplace_back(Checked(::socket(AF_INET, SOCK_STREAM, 0)));
    SetOption(socket, IPPROTO_TCP, TCP_NODELAY, 1);
    // Has to come before the connect, where the receive window's scale is agreed.
    SetOption(socket, SOL_SOCKET, SO_RCVBUF, 4096);
    const sockaddr_in address = Loopback(port_);
    Checked(::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    return socket;
}
