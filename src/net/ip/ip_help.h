#pragma once

#include "runtime/scene/component.h"

/// The device's own address, name lookup and ping. Lookups and pings block their caller.
class IPHelp final : public runtime::Component {
public:
    static const runtime::Description description;
    /// The first that was created.
    static inline runtime::Ref<IPHelp> instance;

    IPHelp();

    /// What was set or found before, or else the first IPv4 address of the device; "" when it has none.
    std::string GetIP();
    void SetIP(const std::string& address);

    /// A text of numbers and points as it is, and for a name its first address. A failure is logged and gives "".
    static std::string GetIPFromStr(const std::string& host);
    /// A decimal number with at most one point.
    static bool IsNumber(const std::string& text);

    /// Waits up to 5 s. Throws when the host is unknown or no echo can be sent.
    static bool Ping(const std::string& address);
    /// Waits up to 4 s, and calls back with the milliseconds: 10000 after a time-out, -1 after another failure.
    /// Where `Ping` would throw, the routine ends with the error.
    runtime::Routine CSPingIP(std::string host, std::function<void(int)> callback);

private:
    void OnCreate() override;

    std::string ip;
};
