#pragma once

#include <string>
#include <string_view>

#include "net/protocol/global_def.h"

// The two framings as plain functions of bytes. docs/protocol.md shows the layouts.

/// Received bytes that wait to be split. Taking a packet moves none of them.
class ReceiveBuffer {
public:
    static constexpr size_t capacity = 819'200;
    /// The size that a packet with this beginning declares; 0 when too little of it is there to tell.
    /// Throws for a size that no packet can have.
    using Measure = size_t (*)(std::string_view bytes);

    ReceiveBuffer();

    /// False, and nothing is added, when they do not fit.
    bool Append(std::string_view bytes);
    /// The next packet, which lasts until the buffer is added to or cleared; empty when it is not yet complete.
    std::string_view Take(Measure measure);
    void Clear();

private:
    std::string bytes_;
    size_t taken_ = 0;
};

/// A big-endian head in the clear. `change` says that the host is little-endian.
namespace first_framing {

constexpr size_t headSize = 12;

struct Content {
    Content();
    Content(int16_t kind, int16_t id, std::string payload);

    int16_t kind = 0;
    int16_t id = 0;
    std::string payload;
};

size_t PacketSize(std::string_view bytes);
/// Throws when the header is longer than the packet.
Content Read(std::string_view packet, bool change);
std::string Packet(int16_t kind, int16_t id, std::string_view payload, bool change);

}  // namespace first_framing

/// A little-endian head. These functions deal in plain packets; `MD5Help` enciphers and deciphers them.
namespace second_framing {

constexpr size_t headSize = sizeof(GlobalDef::CMD_Head);

size_t PacketSize(std::string_view bytes);
/// Of a whole packet.
GlobalDef::CMD_Command CommandOf(std::string_view packet);

/// What goes before the body, in its three forms. The cipher fills in the first four bytes.
std::string Heads(GlobalDef::CMD_Command command);
std::string Heads(GlobalDef::CMD_Command command, GlobalDef::CMD_SubGameHead game);
std::string Heads(GlobalDef::CMD_Command command, GlobalDef::CMD_SubGameHead game, GlobalDef::CMD_Command inner);
/// The heads and `size` bytes of the data, or that many zeros when it is empty. Throws when the data is too short,
/// and when the enciphered packet would not fit the send buffer.
std::string Packet(std::string heads, std::string_view data, size_t size, bool carriesKey);

}  // namespace second_framing
