#include "net/ip/name_lookup.h"

#include <ifaddrs.h>
#include <netdb.h>

#include <stdexcept>

#include "runtime/base/scoped.h"

namespace {

std::string TextOf(const sockaddr* address, socklen_t size) {
    char text[NI_MAXHOST] = {};
    ::getnameinfo(address, size, text, sizeof text, nullptr, 0, NI_NUMERICHOST);
    return text;
}

}  // namespace

std::vector<std::string> LookUpHost(const std::string& host, IpFamily family) {
    if (host.find('\0') != std::string::npos) throw std::invalid_argument("a host name holds no zero byte");
    addrinfo hints{.ai_socktype = SOCK_STREAM};
    hints.ai_family = family == IpFamily::V4 ? AF_INET : family == IpFamily::V6 ? AF_INET6 : AF_UNSPEC;
    addrinfo* answer = nullptr;
    if (const int error = ::getaddrinfo(host.c_str(), nullptr, &hints, &answer)) {
        throw std::runtime_error(host + ": " + ::gai_strerror(error));
    }
    const runtime::Finally release([answer] { ::freeaddrinfo(answer); });
    std::vector<std::string> addresses;
    for (const addrinfo* entry = answer; entry; entry = entry->ai_next) {
        addresses.push_back(TextOf(entry->ai_addr, entry->ai_addrlen));
    }
    return addresses;
}

std::string FirstLocalAddress() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return "";
    const runtime::Finally release([list] { ::freeifaddrs(list); });
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET)
            return TextOf(entry->ifa_addr, sizeof(sockaddr_in));
    }
    return "";
}
