#include "net/ip/ip_help.h"

#include <cstring>
#include <fstream>

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/ip/icmp_echo.h"
#include "runtime/base/scoped.h"
#include "support/fixtures.h"

using namespace std::chrono_literals;

namespace {

using IpHelp = ShellTest;

/// Moves this thread into a network of its own, with nothing but loopback. False where that is not allowed.
bool IsolateNetwork() {
    if (::unshare(CLONE_NEWNET) != 0) return false;
    ifreq loopback{};
    std::strcpy(loopback.ifr_name, "lo");
    loopback.ifr_flags = IFF_UP;
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    const runtime::Finally close([socket] { ::close(socket); });
    return ::ioctl(socket, SIOCSIFFLAGS, &loopback) == 0;
}

void SetNetworkOption(const std::string& name, const std::string& value) {
    std::ofstream("/proc/sys/net/ipv4/" + name) << value;
}

TEST_F(IpHelp, TellsNumbersAddressesAndNamesApart) {
    for (const char* text : {"-12", "3.14", ".5", "7"}) EXPECT_TRUE(IPHelp::IsNumber(text)) << text;
    for (const char* text : {"1.2.3", "1-2-3", "12a", "1.", "1-2", ""}) EXPECT_FALSE(IPHelp::IsNumber(text)) << text;
    EXPECT_EQ(IPHelp::GetIPFromStr("1.2.3.4.5"), "1.2.3.4.5");
    EXPECT_THAT(IPHelp::GetIPFromStr("localhost"), testing::AnyOf("127.0.0.1", "::1"));
    EXPECT_EQ(IPHelp::GetIPFromStr(""), "");
}

TEST_F(IpHelp, TheHostsInstanceKeepsAnAddressUntilItIsEmptied) {
    Boot();
    EXPECT_EQ(Lua(R"(local help = Shell.IPHelp.instance
        help:SetIP("10.0.0.1")
        local set = help:GetIP()
        help:SetIP("")
        return help.name, set, help:GetIP())"),
              "Main 10.0.0.1 127.0.0.1");
}

TEST_F(IpHelp, PingsThroughWhicheverSocketIsAllowed) {
    if (!IsolateNetwork()) GTEST_SKIP() << "needs the right to make a network";
    const auto ping = [&](const char* host) {
        return Lua(R"(local help, result = Runtime.SceneObject("Ping"):AddComponent(Shell.IPHelp)
            help:StartRoutine(help:CSPingIP(..., function(time) result = math.min(time, 0) end))
            return result)",
                   {host});
    };
    const auto expectAnswers = [&] {
        EXPECT_TRUE(IPHelp::Ping("127.0.0.1"));
        EXPECT_EQ(ping("::1"), "0");
        EXPECT_EQ(ping("192.0.2.1"), "-1");
    };
    expectAnswers();

    SetNetworkOption("icmp_echo_ignore_all", "1");
    EXPECT_EQ(SendEcho("127.0.0.1", 20ms, false).status, EchoReply::TimedOut) << "its own request is no reply";
    SetNetworkOption("icmp_echo_ignore_all", "0");

    const auto unprivileged = [](const auto& check) {
        ASSERT_EQ(::seteuid(65534), 0);
        check();
        ASSERT_EQ(::seteuid(0), 0);
    };
    unprivileged([&] {
        EXPECT_EQ(ErrorOf([] { IPHelp::Ping("127.0.0.1"); }), "找不到服务器");
        EXPECT_EQ(ping("127.0.0.1"), "nil");
    });
    SetNetworkOption("ping_group_range", "0 65535");
    unprivileged(expectAnswers);
}

}  // namespace
