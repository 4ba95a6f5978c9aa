#include "net/socket/socket_frame.h"

#include "net/socket/data_game_cache.h"
#include "net/socket/tcp_socket.h"
#include "script/override.h"

SocketFrame::SocketFrame(int socketType, const std::shared_ptr<TCPSocket>& socket)
    : m_ClientSocket(socket.get()), m_socketType(socketType) {
    OVERRIDABLE_NEW(SocketFrame, socketType, socket);
}

bool SocketFrame::OnEventTCPSocketLink(EnSocketLinkCode nCode) {
    OVERRIDABLE(OnEventTCPSocketLink, nCode);
    DataGameCache::PushSocketEventData(m_socketType, int(EnSocketEventType::Connect), int(nCode));
    return true;
}

bool SocketFrame::OnEventTCPSocketShut(EnSocketShutCode nCode) {
    OVERRIDABLE(OnEventTCPSocketShut, nCode);
    DataGameCache::PushSocketEventData(m_socketType, int(EnSocketEventType::Close), int(nCode));
    m_ClientSocket = nullptr;
    return true;
}

bool SocketFrame::OnEventTCPSocketRead(int16_t cmdKind, int16_t cmdID, const std::string& pData, int wDataSize) {
    OVERRIDABLE(OnEventTCPSocketRead, cmdKind, cmdID, pData, wDataSize);
    DataGameCache::PushData(m_socketType, cmdKind, cmdID, pData, wDataSize);
    return true;
}

bool SocketFrame::OnEventTCPSocketRead(GlobalDef::CMD_Command Command, const std::string& pData, uint16_t wDataSize) {
    OVERRIDABLE(OnEventTCPSocketRead, Command, pData, wDataSize);
    DataGameCache::PushData(m_socketType, Command.wMainCmdID, Command.wSubCmdID, pData, wDataSize);
    return true;
}
