#pragma once

#include <memory>
#include <string>
#include <string_view>

/// One attempt to connect, and the stream of bytes that comes of it. It knows nothing of packets.
/// Any thread may call it and no call waits: the work is done on one I/O thread, which ends with the program.
class TcpClient {
public:
    /// The size of the socket's receive buffer, and the most that one read brings.
    static constexpr int readSize = 4096;

    /// Called on the I/O thread, and kept until the client has nothing left to report. An error of "" means none.
    class Listener {
    public:
        /// Once for every client, also when it was closed or has timed out meanwhile.
        virtual void OnConnectEnded(const TcpClient& client, const std::string& error) = 0;
        virtual void OnTimedOut(const TcpClient& client) = 0;
        virtual void OnReceived(const TcpClient& client, std::string_view bytes) = 0;
        /// Without an error, the peer has closed the connection.
        virtual void OnReadEnded(const TcpClient& client, const std::string& error) = 0;
        /// Also when closing left bytes unsent.
        virtual void OnWriteFailed(const TcpClient& client, const std::string& error) = 0;

    protected:
        ~Listener() = default;
    };

    struct Target {
        Target();
        Target(std::string host, uint16_t port, bool isIpv6);

        std::string host;
        uint16_t port = 0;
        bool isIpv6 = false;
    };

    /// Main thread only. A watchdog thread gives the attempt up when it has not ended after `timeOut` seconds.
    /// Throws when the attempt cannot even start.
    static std::shared_ptr<TcpClient> Connect(Target target, double timeOut, std::shared_ptr<Listener> listener);

    virtual ~TcpClient() = default;

    virtual bool IsConnected() const = 0;
    /// Throws when it is not connected.
    virtual std::string RemoteAddress() const = 0;
    /// Bytes leave in the order of the calls, however slowly the peer takes them.
    virtual void Write(std::string_view bytes) = 0;
    /// What has been written still goes out, as far as the system takes it at once.
    virtual void Close() = 0;
};
