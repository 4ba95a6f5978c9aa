#pragma once

#include <atomic>

#include "net/socket/socket_interfaces.h"

class TCPSocket;

/// The sink that puts a connection's events and packets into `DataGameCache`, tagged with an `EnSocketType`.
/// It does not attach itself to the connection.
class SocketFrame final : public ITCPSocketSink {
public:
    SocketFrame(int socketType, const std::shared_ptr<TCPSocket>& socket);

    bool OnEventTCPSocketLink(EnSocketLinkCode nCode) override;
    bool OnEventTCPSocketShut(EnSocketShutCode nCode) override;
    bool OnEventTCPSocketRead(int16_t cmdKind, int16_t cmdID, const std::string& pData, int wDataSize) override;
    bool OnEventTCPSocketRead(GlobalDef::CMD_Command Command, const std::string& pData, uint16_t wDataSize) override;

private:
    /// Only names the connection, which is the one that owns its sink.
    std::atomic<const TCPSocket*> m_ClientSocket;
    const int m_socketType;
};
