#include "net/ip/ip_help.h"

#include <fmt/core.h>
#include <re2/re2.h>

#include "core/logging/debugger.h"
#include "net/ip/icmp_echo.h"
#include "net/ip/name_lookup.h"
#include "runtime/base/strings.h"
#include "script/override.h"

using namespace std::chrono_literals;

namespace {

/// Logs the reply, and gives what the scripts are told of it.
int Judge(const EchoReply& reply) {
    if (reply.status == EchoReply::Success) {
        Debugger::Log(fmt::format("ping 成功 {}", reply.roundTrip.count()));
        return static_cast<int>(reply.roundTrip.count());
    }
    const bool timedOut = reply.status == EchoReply::TimedOut;
    Debugger::Log(timedOut ? "ping 超时" : "ping 失败");
    return timedOut ? 10000 : -1;
}

}  // namespace

const runtime::Description IPHelp::description = runtime::Describe<IPHelp, Component>("IPHelp");

IPHelp::IPHelp() { OVERRIDABLE_NEW(IPHelp); }

void IPHelp::OnCreate() {
    OVERRIDABLE(OnCreate);
    if (!instance) instance = this;
}

std::string IPHelp::GetIP() {
    OVERRIDABLE(GetIP);
    if (ip.empty()) ip = FirstLocalAddress();
    return ip;
}

void IPHelp::SetIP(const std::string& address) {
    OVERRIDABLE(SetIP, address);
    ip = address;
}

std::string IPHelp::GetIPFromStr(const std::string& host) {
    OVERRIDABLE_STATIC(GetIPFromStr, host);
    try {
        if (IsNumber(runtime::ReplaceAll(host, ".", ""))) return host;
        const std::vector<std::string> addresses = LookUpHost(host, IpFamily::Any);
        return addresses.empty() ? "" : addresses.front();
    } catch (const std::exception& error) {
        Debugger::Log("IPHelp->ERROR in GetIPFromStr:" + host + ",ERROR:" + runtime::FullTextOf(error));
        return "";
    }
}

bool IPHelp::IsNumber(const std::string& text) {
    OVERRIDABLE_STATIC(IsNumber, text);
    static const RE2 refused("[^0-9.-]|[.][0-9]*[.]|-[0-9]*-");
    static const RE2 number("[-.0-9][0-9]*[.]*[0-9]+|[-0-9][0-9]*");
    return !RE2::PartialMatch(text, refused) && RE2::FullMatch(text, number);
}

bool IPHelp::Ping(const std::string& address) {
    OVERRIDABLE_STATIC(Ping, address);
    bool answered = false;
    try {
        answered = SendEcho(address, 5s, true).status == EchoReply::Success;
    } catch (const std::exception&) {
        throw std::runtime_error("找不到服务器");
    }
    Debugger::Log((answered ? "Ping通了" : "Ping不通") + address);
    return answered;
}

runtime::Routine IPHelp::CSPingIP(std::string host, std::function<void(int)> callback) {
    OVERRIDABLE_ROUTINE(CSPingIP, host, callback);
    const int result = Judge(SendEcho(host, 4s, false));
    if (callback) callback(result);
}
