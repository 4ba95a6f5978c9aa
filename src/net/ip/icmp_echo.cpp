#include "net/ip/icmp_echo.h"

#include <random>
#include <system_error>

#include <netinet/icmp6.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <unistd.h>

#include <asio/ip/icmp.hpp>

#include "net/bytes/byte_order.h"
#include "net/ip/name_lookup.h"
#include "runtime/base/scoped.h"
#include "script/override.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

/// The numbers in which the two versions of IP differ.
struct Dialect {
    int family, protocol, level, errorsOption, fragmentOption;
    uint8_t request, reply;
};
constexpr Dialect v4{AF_INET, IPPROTO_ICMP, IPPROTO_IP, IP_RECVERR, IP_MTU_DISCOVER, ICMP_ECHO, ICMP_ECHOREPLY};
constexpr Dialect v6{AF_INET6,          IPPROTO_ICMPV6,     IPPROTO_IPV6,    IPV6_RECVERR,
                     IPV6_MTU_DISCOVER, ICMP6_ECHO_REQUEST, ICMP6_ECHO_REPLY};

/// The same in both versions.
struct Echo {
    uint8_t type, code;
    uint16_t checksum, id, sequence;
};

Echo NewRequest(const Dialect& dialect) {
    const uint32_t token = std::random_device()();
    Echo echo{dialect.request, 0, 0, static_cast<uint16_t>(token >> 16), static_cast<uint16_t>(token)};
    // Only a raw IPv4 socket leaves the checksum to us.
    uint32_t sum = echo.type + echo.id + echo.sequence;
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    echo.checksum = static_cast<uint16_t>(~sum);
    return echo;
}

/// A raw socket hears everybody's replies, for IPv4 behind their IP header. A datagram socket hears only its own,
/// under an id that the system chose.
bool Answers(std::string_view message, const Echo& request, const Dialect& dialect, bool isRaw) {
    const size_t start = isRaw && dialect.family == AF_INET && !message.empty() ? (message[0] & 0x0F) * 4 : 0;
    if (message.size() < start + sizeof(Echo)) return false;
    const auto echo = LoadNumber<Echo>(&message[start]);
    return echo.type == dialect.reply && echo.sequence == request.sequence && (!isRaw || echo.id == request.id);
}

[[noreturn]] void ThrowUnsent() { throw std::system_error(errno, std::generic_category(), "the echo cannot be sent"); }

}  // namespace

EchoReply::EchoReply() { OVERRIDABLE_NEW(EchoReply); }

EchoReply::EchoReply(Status status_, milliseconds roundTrip_) : status(status_), roundTrip(roundTrip_) {
    OVERRIDABLE_NEW(EchoReply, status, roundTrip.count());
}

EchoReply SendEcho(const std::string& host, milliseconds timeOut, bool dontFragment) {
    const asio::ip::icmp::endpoint target(asio::ip::make_address(LookUpHost(host, IpFamily::Any).at(0)), 0);
    const Dialect& dialect = target.address().is_v6() ? v6 : v4;

    int socket = ::socket(dialect.family, SOCK_DGRAM | SOCK_CLOEXEC, dialect.protocol);
    const bool isRaw = socket < 0;
    if (isRaw) socket = ::socket(dialect.family, SOCK_RAW | SOCK_CLOEXEC, dialect.protocol);
    if (socket < 0) ThrowUnsent();
    const runtime::Finally close([socket] { ::close(socket); });

    const auto set = [&](int option, int value) { ::setsockopt(socket, dialect.level, option, &value, sizeof value); };
    // With this, an answer such as "unreachable" fails the read.
    set(dialect.errorsOption, 1);
    set(dialect.fragmentOption, dontFragment ? IP_PMTUDISC_DO : IP_PMTUDISC_DONT);

    const Echo request = NewRequest(dialect);
    const Clock::time_point start = Clock::now();
    if (::connect(socket, target.data(), target.size()) != 0 || ::send(socket, &request, sizeof request, 0) < 0) {
        if (errno == ENETUNREACH || errno == EHOSTUNREACH) return {EchoReply::Failed};
        ThrowUnsent();
    }

    const auto elapsed = [start] { return std::chrono::duration_cast<milliseconds>(Clock::now() - start); };
    for (milliseconds left = timeOut; left.count() > 0; left = timeOut - elapsed()) {
        pollfd awaited{socket, POLLIN};
        if (::poll(&awaited, 1, static_cast<int>(left.count())) <= 0) continue;
        char message[128];
        const ssize_t size = ::recv(socket, message, sizeof message, MSG_DONTWAIT);
        if (size < 0 && (errno != EAGAIN || (awaited.revents & POLLERR))) return {EchoReply::Failed};
        if (size > 0 && Answers({message, size_t(size)}, request, dialect, isRaw))
            return {EchoReply::Success, elapsed()};
    }
    return {EchoReply::TimedOut};
}
