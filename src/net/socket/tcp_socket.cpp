/*
 * Carries game packets over a TcpClient in two framings, one of them enciphered. Outgoing packets
 * are built, enciphered where the framing asks for it and written to the current client. Received
 * bytes gather in a buffer, are split into packets and go to the sink and then, through a queue,
 * to the main thread. Both directions share the client, the sink and the cipher under two
 * recursive locks. Connecting and closing replace or drop the client, and its callbacks are
 * matched by address, so that late reports from a former one can be told apart.
 */
#include "net/socket/tcp_socket.h"

#include <bit>

#include <fmt/core.h>

#include "core/config/constant.h"
#include "core/logging/debugger.h"
#include "core/shell_host.h"
#include "net/bytes/data_convert.h"
#include "runtime/base/strings.h"
#include "runtime/loop/loop.h"
#include "script/override.h"

using runtime::Console;

namespace {

// Cuts the text at the first "&&" but looks for "ipv6" in all of it, so "host&&ipv6" gives "host"
// over IPv6. A text without "&&", or one that begins with it, is kept whole.
TcpClient::Target TargetOf(const std::string& text, uint16_t port) {
    const size_t suffix = text.find("&&");
    return {suffix == 0 ? text : text.substr(0, suffix), port, runtime::Contains(text, "ipv6")};
}

}  // namespace

TCPSocket::TCPSocket(int serverType) : severType(static_cast<SERVERTYPE>(serverType)) {
    OVERRIDABLE_NEW(TCPSocket, serverType);
}

// Connecting and closing.

void TCPSocket::Connect(const std::string& szServerIP, uint16_t wPort, bool isIpv6) {
    OVERRIDABLE(Connect, szServerIP, wPort, isIpv6);
    if (szServerIP.empty() || wPort == 0) Debugger::Log("{0}Connect >>> : 服务器地址和端口错误!!!!!", {TAG});
    const TcpClient::Target target = TargetOf(szServerIP, wPort);
    try {
        // Held until m_TCPClient is set. The new client may report from the I/O thread at once,
        // and its callbacks would be dropped as a stranger's if they ran before the assignment.
        // The catch block runs after both locks are released.
        const std::lock_guard receiving(receiveLock_), sending(sendLock_);
        Reset();
        // Reset has just noted the former client here. Forgetting it makes a late report of that
        // client count as outdated, not as news of this attempt.
        closedClient_.reset();
        // The whole text, suffix included, so that a later Connect() picks the same address
        // family.
        ip = szServerIP;
        port = wPort;
        bIsIpv6 = target.isIpv6;
        m_bConnectTimeOut = false;
        // With the first check at 0 seconds, the seventh falls at 6 seconds, so the limit is 7 - 1
        // = 6.
        m_TCPClient = TcpClient::Connect(target, m_nConnectTimeOut - 1, Lease());
    } catch (const std::exception& error) {
        Debugger::Log(fmt::format("{}Connect >>> : 连接异常...{}", TAG, error.what()));
        Close(EnSocketShutCode::Suc);
        return Report(EnSocketLinkCode::Fail);
    }
    Console::Log(fmt::format("m_TCPClient BeginConnect szServerIP:{},wPort:{}", target.host, wPort));
}

void TCPSocket::Connect() {
    OVERRIDABLE(Connect);
    const std::lock_guard receiving(receiveLock_);
    // The copy is needed because the call clears ip before it reads its argument again. After a
    // close ip is empty, and the attempt ends in EnSocketLinkCode::Fail.
    Connect(std::string(ip), port, bIsIpv6);
}

void TCPSocket::Connect(uint32_t dwServerIP, uint16_t wPort) {
    OVERRIDABLE(Connect, dwServerIP, wPort);
    if (dwServerIP == 0 || wPort == 0) Debugger::Log("{0}Connect >>> : 服务器地址和端口错误.................", {TAG});
    Console::Log("TCPSocket Connect  Begin !!!");
    Connect(DataConvert::GetIPforUint(dwServerIP), wPort, false);
}

void TCPSocket::CloseSocket() {
    OVERRIDABLE(CloseSocket);
    Close(EnSocketShutCode::Suc);
}

/// Keeps the connection alive for a client. It holds script functions, so it is let go on the main thread.
std::shared_ptr<TcpClient::Listener> TCPSocket::Lease() {
    OVERRIDABLE(Lease);
    // This deleter destroys nothing itself. It owns a share of the socket, and when the last
    // listener pointer goes, it moves that share into an empty task for the main loop.
    auto release = [self = runtime::Share(*this)](Listener*) mutable {
        runtime::Loop::Post([self = std::move(self)] {});
    };
    return {static_cast<Listener*>(this), std::move(release)};
}

/// Under both locks.
void TCPSocket::Reset() {
    OVERRIDABLE(Reset);
    if (const auto client = std::exchange(m_TCPClient, nullptr)) {
        client->Close();
        // A weak note, by which OnConnectEnded can tell an attempt that was closed before its end
        // from one that was replaced.
        closedClient_ = client;
    }
    ip.clear();
    port = 0;
    m_cbRecvBuf.Clear();
    std::shared_ptr(m_MDHelp)->ClearData();
}

void TCPSocket::Close(EnSocketShutCode code) {
    OVERRIDABLE(Close, code);
    const std::lock_guard receiving(receiveLock_), sending(sendLock_);
    Reset();
    // The sink is called with both locks held, and also when there was no client to close.
    if (const auto sink = m_pITCPSocketSink) sink->OnEventTCPSocketShut(code);
}

void TCPSocket::Report(EnSocketLinkCode code) const {
    OVERRIDABLE(Report, code);
    const std::lock_guard receiving(receiveLock_);
    if (const auto sink = m_pITCPSocketSink) sink->OnEventTCPSocketLink(code);
}

// Sending.

void TCPSocket::SendData(int16_t wMainCmdID, int16_t wSubCmdID, const std::string& pData, uint16_t wDataSize) {
    OVERRIDABLE(SendData, wMainCmdID, wSubCmdID, pData, wDataSize);
    try {
        SendDataBuffer(first_framing::Packet(wMainCmdID, wSubCmdID, pData, mLittleEndian));
    } catch (const std::exception& error) {
        Debugger::Log(fmt::format("{}SendData >>> : {}", TAG, error.what()));
    }
}

void TCPSocket::SendDataNF(uint16_t mainCmdID, uint16_t subCmdID, const std::string& data, uint16_t dataSize) {
    OVERRIDABLE(SendDataNF, mainCmdID, subCmdID, data, dataSize);
    SendEnciphered(second_framing::Heads({mainCmdID, subCmdID}), data, dataSize, &MD5Help::EncryptBuffer);
}

void TCPSocket::SendGameData(uint32_t userId, uint16_t serverId, uint16_t mainCmdID, uint16_t subCmdID,
                             const std::string& data, uint16_t dataSize) {
    OVERRIDABLE(SendGameData, userId, serverId, mainCmdID, subCmdID, data, dataSize);
    SendEnciphered(second_framing::Heads({mainCmdID, subCmdID}, {userId, serverId}), data, dataSize,
                   &MD5Help::EncryptBuffer);
}

void TCPSocket::SendGameDataM(uint32_t userId, uint16_t serverId, uint16_t mainCmdID2, uint16_t subCmdID2,
                              uint16_t mainCmdID, uint16_t subCmdID, const std::string& data, uint16_t dataSize) {
    OVERRIDABLE(SendGameDataM, userId, serverId, mainCmdID2, subCmdID2, mainCmdID, subCmdID, data, dataSize);
    SendEnciphered(second_framing::Heads({mainCmdID2, subCmdID2}, {userId, serverId}, {mainCmdID, subCmdID}), data,
                   dataSize, &MD5Help::EncryptBufferM);
}

void TCPSocket::SendEnciphered(std::string heads, const std::string& data, uint16_t dataSize, Encipher encipher) {
    OVERRIDABLE(SendEnciphered, heads, data, dataSize, encipher);
    try {
        // Both locks, because the first packet also sets the receive key. They are held until the bytes are handed
        // over, so that packets leave in the order in which they were enciphered.
        const std::lock_guard receiving(receiveLock_), sending(sendLock_);
        const std::shared_ptr<MD5Help> cipher = m_MDHelp;
        std::string packet = second_framing::Packet(std::move(heads), data, dataSize, cipher->SendsKeyNext());
        // A packet that comes before the connection stands must not use up the key, which the server needs.
        if (m_TCPClient && !m_TCPClient->IsConnected()) return ReportUnsendable();
        const uint16_t size = (*cipher.*encipher)(packet, packet.size(), GlobalDef::SOCKET_BUFFER);
        packet.resize(size);
        SendDataBuffer(packet);
    } catch (const std::exception& error) {
        Debugger::Log(fmt::format("{}SendData >>> : {}", TAG, error.what()));
    }
}

void TCPSocket::SendDataBuffer(const std::string& bytes) {
    OVERRIDABLE(SendDataBuffer, bytes);
    // The copied pointer keeps the client alive through the call even if another thread resets the
    // connection meanwhile. Client() gives up its hold on the send lock before ReportUnsendable
    // takes the receive lock, which keeps the order of the locks.
    const std::shared_ptr<TcpClient> client = Client();
    if (!client || !client->IsConnected()) return ReportUnsendable();
    client->Write(bytes);
}

void TCPSocket::ReportUnsendable() const {
    OVERRIDABLE(ReportUnsendable);
    // Without a client this is only logged. A client that is still connecting or has ended also
    // gives the sink an Interrupt.
    if (!Client()) return Debugger::Log(fmt::format("{}SendData1 >>> m_TCPClient == null ", TAG));
    Debugger::Log(fmt::format("{}SendData >>> : 连接已经断开........................", TAG));
    Report(EnSocketLinkCode::Interrupt);
}

// State.

void TCPSocket::SetTCPSocketSink(std::shared_ptr<ITCPSocketSink> socketSink) {
    OVERRIDABLE(SetTCPSocketSink, socketSink);
    const std::lock_guard receiving(receiveLock_), sending(sendLock_);
    m_pITCPSocketSink = std::move(socketSink);
}

std::shared_ptr<ITCPSocketSink> TCPSocket::GetTCPSocketSink() const {
    OVERRIDABLE(GetTCPSocketSink);
    const std::lock_guard sending(sendLock_);
    return m_pITCPSocketSink;
}

void TCPSocket::SetMDHelp(MD5Help& help) {
    OVERRIDABLE(SetMDHelp, help);
    const std::lock_guard receiving(receiveLock_), sending(sendLock_);
    m_MDHelp = runtime::Share(help);
}

void TCPSocket::ResetQxMessager() {
    OVERRIDABLE(ResetQxMessager);
    // Messages already queued go to the new object, since QueueMessage looks it up when the task
    // runs.
    qxMessager = std::make_shared<QX::Framework::QxMessager>();
}

std::shared_ptr<TcpClient> TCPSocket::Client() const {
    OVERRIDABLE(Client);
    const std::lock_guard sending(sendLock_);
    return m_TCPClient;
}

uint8_t TCPSocket::GetSocketStatus() const {
    OVERRIDABLE(GetSocketStatus);
    return m_cbSocketStatus;
}

bool TCPSocket::IsConnected() const {
    OVERRIDABLE(IsConnected);
    const std::shared_ptr<TcpClient> client = Client();
    return client && client->IsConnected();
}

bool TCPSocket::CkeckConnect() const {
    OVERRIDABLE(CkeckConnect);
    return IsConnected();
}

bool TCPSocket::AmILittleEndian() const {
    OVERRIDABLE(AmILittleEndian);
    return std::endian::native == std::endian::little;
}

std::string TCPSocket::GetSocketEndPointIP() const {
    OVERRIDABLE(GetSocketEndPointIP);
    try {
        const std::shared_ptr<TcpClient> client = Client();
        if (!client) throw std::runtime_error("there is no connection");
        // Throws while the client is not connected, so the caller gets "" then, just as without a
        // client.
        return client->RemoteAddress();
    } catch (const std::exception& error) {
        Debugger::Log(fmt::format("GetSocketEndPointIP error:{}", error.what()));
        return "";
    }
}

// On the I/O thread. What a client reports after another has taken its place is dropped.

void TCPSocket::OnConnectEnded(const TcpClient& client, const std::string& error) {
    OVERRIDABLE(OnConnectEnded, client, error);
    const std::lock_guard receiving(receiveLock_);
    const bool wasClosed = &client == closedClient_.lock().get();
    // A time-out has already been reported as Fail by OnTimedOut, so the end that follows it stays
    // silent. Otherwise the current client gives Suc or Fail, the one closed last gives Error, and
    // older ones are dropped.
    if (m_bConnectTimeOut || (&client != m_TCPClient.get() && !wasClosed)) return;
    if (error.empty() && !wasClosed) return Report(EnSocketLinkCode::Suc);
    // The error is empty here when the client had connected but was closed before this call got
    // the lock.
    Debugger::Log(fmt::format("{}ConnectCallBack >>> : {}", TAG, error.empty() ? "connect Failed" : error));
    Report(wasClosed ? EnSocketLinkCode::Error : EnSocketLinkCode::Fail);
}

void TCPSocket::OnTimedOut(const TcpClient& client) {
    OVERRIDABLE(OnTimedOut, client);
    const std::lock_guard receiving(receiveLock_);
    if (&client != m_TCPClient.get()) return;
    // Silences the OnConnectEnded that comes next for the same client; the next Connect clears it.
    m_bConnectTimeOut = true;
    Report(EnSocketLinkCode::Fail);
}

void TCPSocket::OnReadEnded(const TcpClient& client, const std::string& error) {
    OVERRIDABLE(OnReadEnded, client, error);
    const std::lock_guard receiving(receiveLock_);
    if (&client != m_TCPClient.get()) return;
    if (!error.empty()) Debugger::Log(fmt::format("{}网络已经断开重新连接 {}", TAG, error));
    // An empty error, the peer's orderly close, is not logged but is an Interrupt as well.
    // m_TCPClient stays set until something resets it, so later sends find a client that is not
    // connected.
    Report(EnSocketLinkCode::Interrupt);
}

void TCPSocket::OnWriteFailed(const TcpClient& client, const std::string& error) {
    OVERRIDABLE(OnWriteFailed, client, error);
    const std::lock_guard receiving(receiveLock_);
    if (!m_TCPClient) return Debugger::Log(fmt::format("{}SendData2 >>> m_TCPClient == null ", TAG));
    if (&client != m_TCPClient.get()) return;
    Debugger::Log(fmt::format("{}SendData >>> : 发送回调断开........................{}", TAG, error));
    Report(EnSocketLinkCode::Interrupt);
}

void TCPSocket::OnReceived(const TcpClient& client, std::string_view bytes) {
    OVERRIDABLE(OnReceived, client, bytes);
    const std::lock_guard receiving(receiveLock_);
    if (&client != m_TCPClient.get()) return;
    if (severType != SERVERTYPE::MATCH && severType != SERVERTYPE::NETFOX) return;
    // An incomplete packet stays in the buffer until more bytes arrive. False means that the bytes
    // do not fit, and then the connection is shut with Fail.
    if (m_cbRecvBuf.Append(bytes)) return SplitBufferData();
    Debugger::LogError(fmt::format("{}the receive buffer is full, so the connection is dropped", TAG));
    Close(EnSocketShutCode::Fail);
}

void TCPSocket::SplitBufferData() {
    OVERRIDABLE(SplitBufferData);
    const bool isFirst = severType == SERVERTYPE::MATCH;
    while (true) {
        // Declared outside the try block, so the catch can tell where it failed. Empty means that
        // Take threw; otherwise the handling did, and the loop goes on with the next packet.
        std::string_view packet;
        try {
            packet = m_cbRecvBuf.Take(isFirst ? first_framing::PacketSize : second_framing::PacketSize);
            // With two and a half packets buffered, two are handled, and the third Take gives
            // nothing and ends the loop.
            if (packet.empty()) return;
            isFirst ? ProcessFirstFraming(packet) : ProcessSecondFraming(packet);
        } catch (const std::exception& error) {
            const std::string line = fmt::format("{}SplitBufferData >>> : 解析数据失败......{}", TAG, error.what());
            isFirst ? Debugger::LogError(line) : Console::LogError(line);
            // A bad packet costs only itself, but nothing can be found in a stream that is out of step.
            if (packet.empty()) return;
        }
    }
}

void TCPSocket::ProcessFirstFraming(std::string_view packet) {
    OVERRIDABLE(ProcessFirstFraming, packet);
    auto [kind, id, payload] = first_framing::Read(packet, mLittleEndian);
    const int size = static_cast<int>(payload.size());
    // Without a sink the packet counts as handled. The sink comes before QueueMessage, which takes
    // the payload away by moving it.
    const bool isHandled = !m_pITCPSocketSink || m_pITCPSocketSink->OnEventTCPSocketRead(kind, id, payload, size);
    QueueMessage(kind, id, std::move(payload));
    if (!isHandled) Debugger::LogError("SplitBufferData : 网络数据包处理错误");
}

void TCPSocket::ProcessSecondFraming(std::string_view packet) {
    OVERRIDABLE(ProcessSecondFraming, packet);
    // A copy, because deciphering changes the bytes in place and the view is read-only. The
    // command can be read only after that.
    std::string plain(packet);
    const uint16_t size = m_MDHelp->CrevasseBuffer(plain, static_cast<uint16_t>(plain.size()));
    const GlobalDef::CMD_Command command = second_framing::CommandOf(plain);
    if (command.wMainCmdID == GlobalDef::MDM_KN_COMMAND) {
        if (command.wSubCmdID != GlobalDef::SUB_KN_DETECT_SOCKET) {
            return Debugger::Log(fmt::format("{}SplitBufferData >>>> : 无效命令......", TAG));
        }
        // Sent back before the head is cut off, so the whole deciphered packet travels as data. It
        // then goes on to the sink and the queue like other packets.
        SendDataNF(command.wMainCmdID, command.wSubCmdID, plain, size);
    }
    std::string body = std::move(plain.erase(0, second_framing::headSize));
    const auto length = static_cast<uint16_t>(body.size());
    const bool isHandled = !m_pITCPSocketSink || m_pITCPSocketSink->OnEventTCPSocketRead(command, body, length);
    QueueMessage(command.wMainCmdID, command.wSubCmdID, std::move(body));
    if (!isHandled) Debugger::Log(fmt::format("{}SplitBufferData>>> : 网络数据包处理错误......", TAG));
}

void TCPSocket::QueueMessage(int kind, int id, std::string payload) {
    OVERRIDABLE(QueueMessage, kind, id, payload);
    // The shared pointer keeps the socket alive until the task has run on the main thread, so a
    // message queued before a close is still delivered after it.
    ShellHost::Get().QueueMainThread([self = runtime::Share(*this), kind, id, payload = std::move(payload)] {
        const auto messager = self->qxMessager;
        if (messager) messager->Act(Constant::Socket_ReciveGameSplitMessage, {kind, id, payload, payload.size()});
    });
}
