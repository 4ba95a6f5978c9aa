#pragma once

#include <memory>
#include <string>

#include "net/protocol/global_def.h"

enum class EnSocketLinkCode { Suc = 0, Fail = 1, Interrupt = 2, Error = 3 };
enum class EnSocketShutCode { Suc = 0, Fail = 1 };

/// Hears of a connection's events and packets, on any thread. Each operation gives true when it has handled them.
class ITCPSocketSink : public runtime::Object {
public:
    virtual bool OnEventTCPSocketLink(EnSocketLinkCode nCode) = 0;
    virtual bool OnEventTCPSocketShut(EnSocketShutCode nCode) = 0;
    /// A packet of the first framing, and one of the second.
    virtual bool OnEventTCPSocketRead(int16_t cmdKind, int16_t cmdID, const std::string& pData, int wDataSize) = 0;
    virtual bool OnEventTCPSocketRead(GlobalDef::CMD_Command Command, const std::string& pData, uint16_t wDataSize) = 0;
};

/// The client's side of a connection to a game server.
class ITCPSocket : public runtime::Object {
public:
    virtual void SetTCPSocketSink(std::shared_ptr<ITCPSocketSink> socketSink) = 0;
    virtual std::shared_ptr<ITCPSocketSink> GetTCPSocketSink() const = 0;
    virtual uint8_t GetSocketStatus() const = 0;
    virtual void CloseSocket() = 0;
    virtual void Connect(const std::string& szServerIP, uint16_t wPort, bool isIpv6) = 0;
    virtual void SendData(int16_t wMainCmdID, int16_t wSubCmdID, const std::string& pData, uint16_t wDataSize) = 0;
};
