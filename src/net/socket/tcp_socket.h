#pragma once

#include <mutex>

#include "core/calls/qx_messager.h"
#include "net/protocol/framing.h"
#include "net/protocol/md5_help.h"
#include "net/socket/socket_interfaces.h"
#include "net/socket/tcp_client.h"

/// A connection to a game server, driven from the main thread. Each packet goes to the sink at once, on the I/O
/// thread, and later to `qxMessager`, on the main one. No failure reaches the caller: it is logged, and becomes a
/// link or shut code. An open connection keeps itself alive; it never reconnects by itself.
class TCPSocket final : public ITCPSocket, private TcpClient::Listener {
public:
    /// How received bytes are split: `MATCH` is the first framing and `NETFOX` the second. The others discard them.
    enum class SERVERTYPE { OTHER = 0, MATCH = 1, NETFOX = 2, SKYNET = 3 };

    explicit TCPSocket(int serverType);

    /// A text that holds "ipv6" selects IPv6, whatever `isIpv6` says. What follows "&&" is not part of the host.
    void Connect(const std::string& szServerIP, uint16_t wPort, bool isIpv6) override;
    /// To the last host and port, which closing forgets.
    void Connect();
    /// The address has its first number in the lowest byte.
    void Connect(uint32_t dwServerIP, uint16_t wPort);
    void CloseSocket() override;

    /// The first framing. All of `pData` is sent, whatever the size says.
    void SendData(int16_t wMainCmdID, int16_t wSubCmdID, const std::string& pData, uint16_t wDataSize) override;
    /// These three speak the second framing. Empty data stands for `dataSize` zeros.
    void SendDataNF(uint16_t mainCmdID, uint16_t subCmdID, const std::string& data, uint16_t dataSize);
    void SendGameData(uint32_t userId, uint16_t serverId, uint16_t mainCmdID, uint16_t subCmdID,
                      const std::string& data, uint16_t dataSize);
    void SendGameDataM(uint32_t userId, uint16_t serverId, uint16_t mainCmdID2, uint16_t subCmdID2, uint16_t mainCmdID,
                       uint16_t subCmdID, const std::string& data, uint16_t dataSize);
    /// Finished bytes, as they are.
    void SendDataBuffer(const std::string& bytes);

    void SetTCPSocketSink(std::shared_ptr<ITCPSocketSink> socketSink) override;
    std::shared_ptr<ITCPSocketSink> GetTCPSocketSink() const override;
    /// While it is connected, the cipher is the connection's alone.
    void SetMDHelp(MD5Help& help);
    void ResetQxMessager();

    uint8_t GetSocketStatus() const override;
    bool IsConnected() const;
    bool CkeckConnect() const;
    bool AmILittleEndian() const;
    std::string GetSocketEndPointIP() const;

    bool bIsIpv6 = false;
    std::shared_ptr<QX::Framework::QxMessager> qxMessager = std::make_shared<QX::Framework::QxMessager>();

private:
    using Encipher = uint16_t (MD5Help::*)(std::string&, uint16_t, uint16_t);

    void OnConnectEnded(const TcpClient& client, const std::string& error) override;
    void OnTimedOut(const TcpClient& client) override;
    void OnReceived(const TcpClient& client, std::string_view bytes) override;
    void OnReadEnded(const TcpClient& client, const std::string& error) override;
    void OnWriteFailed(const TcpClient& client, const std::string& error) override;

    std::shared_ptr<Listener> Lease();
    std::shared_ptr<TcpClient> Client() const;
    void Report(EnSocketLinkCode code) const;
    void ReportUnsendable() const;
    void Reset();
    void Close(EnSocketShutCode code);
    void SendEnciphered(std::string heads, const std::string& data, uint16_t dataSize, Encipher encipher);

    void SplitBufferData();
    void ProcessFirstFraming(std::string_view packet);
    void ProcessSecondFraming(std::string_view packet);
    void QueueMessage(int kind, int id, std::string payload);

    static constexpr const char* TAG = "TCPSocket-> ";
    /// The watchdog checks once a second, the first time at once, and gives up at this check.
    static constexpr int m_nConnectTimeOut = 7;
    static constexpr uint8_t m_cbSocketStatus = CMD_Plaza::SOCKET_STATUS_IDLE;

    const SERVERTYPE severType;
    const bool mLittleEndian = AmILittleEndian();

    // The order of the locks: receive, send, a queue of `DataGameCache`, the host's queue. Both are recursive,
    // since a script's override may call back in.
    mutable std::recursive_mutex receiveLock_;
    mutable std::recursive_mutex sendLock_;

    // Under the receive lock.
    std::string ip;
    uint16_t port = 0;
    bool m_bConnectTimeOut = false;
    ReceiveBuffer m_cbRecvBuf;

    // Changed under both locks, so that either is enough to read them.
    std::shared_ptr<TcpClient> m_TCPClient;
    std::shared_ptr<ITCPSocketSink> m_pITCPSocketSink;
    std::shared_ptr<MD5Help> m_MDHelp = std::make_shared<MD5Help>();
    /// The client that was closed last, as long as no other has followed it.
    std::weak_ptr<TcpClient> closedClient_;
};
