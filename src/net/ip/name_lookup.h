#pragma once

#include <string>
#include <vector>

enum class IpFamily { Any, V4, V6 };

/// The addresses of a name or an address, as texts in the system's order. It blocks, and throws when it fails.
std::vector<std::string> LookUpHost(const std::string& host, IpFamily family);

/// The first IPv4 address of the device's interfaces, loopback included; "" when there is none.
std::string FirstLocalAddress();
