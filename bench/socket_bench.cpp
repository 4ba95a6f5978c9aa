/*
 * Compares the client's socket with a bare read loop on the same stream, and the splitting of a
 * full buffer with that of a nearly empty one. The streams are built once, then sent over a local
 * connection from a second thread while the receiving side is timed. For the second framing, the
 * cipher is first brought to the state in which the stream begins, and each run works on a copy of
 * it.
 */
#include <thread>

#include <sys/socket.h>

#include "measure.h"
#include "net/socket/data_game_cache.h"
#include "net/socket/socket_frame.h"
#include "net/socket/tcp_socket.h"
#include "runtime/loop/loop.h"
#include "support/shell_sandbox.h"
#include "support/tcp_peer.h"

namespace {

constexpr size_t packetSize = 256;
constexpr size_t packetCount = 20'000;
/// The cipher's first packet is longer by its key.
constexpr size_t keySize = 4;

std::string PlainPackets(size_t count) {
    // The body is shorter by the head, so that the whole packet has `packetSize` bytes. All 20,000
    // of them make a stream of 5,120,000 bytes.
    const std::string packet =
        first_framing::Packet(1, 2, std::string(packetSize - first_framing::headSize, 'x'), true);
    std::string stream;
    for (size_t index = 0; index < count; ++index) stream += packet;
    return stream;
}

/// What a server would send to a client that has the cipher as it is afterwards.
std::string CipheredPackets(MD5Help& cipher) {
    const std::string plain = second_framing::Packet(second_framing::Heads({1, 2}), "", packetSize - 8, false);
    std::string packet = plain;
    cipher.EncryptBuffer(packet, packetSize, 0);
    // Deciphering that first packet brings the receiving side level with the sending one.
    MD5Help sender = cipher;
    // The key behind the head is cut out first, which brings the packet back to `packetSize`. From
    // here on the caller's cipher stands where the stream starts, while the sender's copy moves on
    // with each packet.
    cipher.CrevasseBuffer(packet.erase(second_framing::headSize, keySize), packetSize);
    std::string stream;
    for (size_t index = 0; index < packetCount; ++index) {
        packet = plain;
        sender.EncryptBuffer(packet, packetSize, 0);
        stream += packet;
    }
    return stream;
}

/// The time to receive the stream and hand on each packet, until the peer's closing has been seen.
double ClientSeconds(TCPSocket::SERVERTYPE framing, const std::string& stream, const MD5Help& cipher) {
    TcpPeer peer;
    const auto socket = std::make_shared<TCPSocket>(static_cast<int>(framing));
    socket->SetTCPSocketSink(std::make_shared<SocketFrame>(0, socket));
    // Waits for the next socket event, and drops the data messages that arrive meanwhile so that
    // they do not pile up. Clearing the event afterwards lets the next call wait for a new one:
    // the first call sees the connection, the second the closing.
    const auto awaitEvent = [] {
        for (; !DataGameCache::CanReadSocket(); DataGameCache::ClearData()) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        DataGameCache::ClearSocketData();
    };
    socket->Connect("127.0.0.1", peer.port(), false);
    // The cipher has to be in place before the peer sends its first packet.
    socket->SetMDHelp(*std::make_shared<MD5Help>(cipher));
    peer.Accept();
    awaitEvent();
    const double seconds = SecondsOf([&] {
        const std::jthread sender([&] {
            peer.Send(stream);
            peer.Close();
        });
        awaitEvent();
    });
    // The messages that wait would hold on to their memory.
    for (size_t frame = 0; frame < packetCount; ++frame) runtime::Loop::Step();
    return seconds;
}

/// The time of a blocking read loop, which deciphers when it is given a cipher.
double BareSeconds(const std::string& stream, std::optional<MD5Help> cipher) {
    TcpPeer peer;
    const int socket = peer.Dial();
    peer.Accept();
    return SecondsOf([&] {
        // The stream is larger than a socket's usual buffers, so a send on the reading thread
        // could block for good. The thread is joined at the end of the block, within the measured
        // time.
        const std::jthread sender([&] {
            peer.Send(stream);
            peer.Close();
        });
        char chunk[TcpClient::readSize];
        std::string packet;
        // A count of 0 means that the peer has closed, and a negative one is an error; both end
        // the loop.
        for (ssize_t count; (count = ::recv(socket, chunk, sizeof chunk, 0)) > 0;) {
            for (std::string_view rest(chunk, count); cipher && !rest.empty();) {
                // Packets are put together across reads: a chunk of 600 bytes completes two
                // packets and leaves 88 bytes, and the next chunk supplies the missing 168.
                const size_t taken = std::min(rest.size(), packetSize - packet.size());
                packet += rest.substr(0, taken);
                rest.remove_prefix(taken);
                if (packet.size() == packetSize) packet.erase(0, cipher->CrevasseBuffer(packet, packetSize));
            }
        }
    });
}

// Unlike `TimeRatio`, this takes the seconds that the functions return, so connecting and clearing
// up stay out of the comparison.
double BestRatio(const std::function<double()>& subject, const std::function<double()>& baseline) {
    double subjectBest = subject(), baselineBest = baseline();
    for (int round = 1; round < 7; ++round) {
        subjectBest = std::min(subjectBest, subject());
        baselineBest = std::min(baselineBest, baseline());
    }
    return subjectBest / baselineBest;
}

}  // namespace

FIGURES(SocketThroughput) {
    using enum TCPSocket::SERVERTYPE;
    ShellSandbox sandbox;
    sandbox.Boot();
    MD5Help cipher;
    // Building the ciphered stream also changes `cipher`, and both sides below start from that
    // state.
    const std::string plain = PlainPackets(packetCount), ciphered = CipheredPackets(cipher);
    Report("256-byte packets, first framing: time over a bare read loop",
           BestRatio([&] { return ClientSeconds(MATCH, plain, cipher); }, [&] { return BareSeconds(plain, {}); }), 2);
    Report("256-byte packets, second framing: time over that loop with the cipher",
           BestRatio([&] { return ClientSeconds(NETFOX, ciphered, cipher); },
                     [&] { return BareSeconds(ciphered, cipher); }),
           2);
    // A time reached by dropping packets would be worthless, so a logged splitting error fails the
    // benchmark.
    if (sandbox.CountLogged("SplitBufferData") > 0) throw std::runtime_error("packets were lost: " + sandbox.Errors());
}

FIGURES(SocketSplitting) {
    constexpr size_t most = ReceiveBuffer::capacity / packetSize;
    ReceiveBuffer buffer;
    const auto inBatchesOf = [&](size_t count) -> Work {
        return [&buffer, count, batch = PlainPackets(count)] {
            // Both batch sizes pass about the same total of packets, so the ratio compares the
            // cost of one packet. Sixteen packets are 4 KiB.
            for (size_t done = 0; done < 50 * most; done += count) {
                buffer.Append(batch);
                for (std::string_view packet; !(packet = buffer.Take(first_framing::PacketSize)).empty();) {
                    // Keeps the compiler from dropping a read whose result is not used.
                    benchmark::DoNotOptimize(first_framing::Read(packet, true));
                }
            }
        };
    };
    Report("splitting a packet: with 800 KiB buffered over 4 KiB", TimeRatio(inBatchesOf(most), inBatchesOf(16)), 1.5);
}
