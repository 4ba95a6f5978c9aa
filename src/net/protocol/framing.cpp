#include "net/protocol/framing.h"

#include <utility>

#include <fmt/core.h>

#include "net/bytes/byte_order.h"
#include "net/protocol/md5_help.h"
#include "net/protocol/package_header.h"
#include "script/override.h"

namespace {

size_t AtLeast(size_t least, size_t declared) {
    if (declared < least)
        throw std::runtime_error(fmt::format("a packet of {} bytes is shorter than its head", declared));
    return declared;
}

}  // namespace

ReceiveBuffer::ReceiveBuffer() {
    OVERRIDABLE_NEW(ReceiveBuffer);
    bytes_.reserve(capacity);
}

bool ReceiveBuffer::Append(std::string_view bytes) {
    OVERRIDABLE(Append, bytes);
    bytes_.erase(0, std::exchange(taken_, 0));
    if (bytes_.size() + bytes.size() > capacity) return false;
    bytes_ += bytes;
    return true;
}

std::string_view ReceiveBuffer::Take(Measure measure) {
    OVERRIDABLE(Take, measure);
    const std::string_view waiting = std::string_view(bytes_).substr(taken_);
    const size_t size = measure(waiting);
    if (size > waiting.size()) return {};
    taken_ += size;
    return waiting.substr(0, size);
}

void ReceiveBuffer::Clear() {
    OVERRIDABLE(Clear);
    bytes_.clear();
    taken_ = 0;
}

namespace first_framing {

Content::Content() { OVERRIDABLE_NEW(Content); }

Content::Content(int16_t kind_, int16_t id_, std::string payload_)
    : kind(kind_), id(id_), payload(std::move(payload_)) {
    OVERRIDABLE_NEW(Content, kind, id, payload);
}

size_t PacketSize(std::string_view bytes) {
    if (bytes.size() < headSize) return 0;
    return AtLeast(headSize, sizeof(uint32_t) + LoadNumber<uint32_t>(bytes.data(), true));
}

Content Read(std::string_view packet, bool change) {
    PackageHeader header(change);
    int headerLength = 0;
    int payloadLength = 0;
    header.BufferToPackageHeader(packet, headerLength, payloadLength);
    if (payloadLength < 0) throw std::runtime_error("the header is longer than its packet");
    const size_t start = sizeof(uint32_t) + sizeof(uint16_t) + headerLength;
    return {header.Kind(), header.Id(), std::string(packet.substr(start, payloadLength))};
}

std::string Packet(int16_t kind, int16_t id, std::string_view payload, bool change) {
    const std::string head =
        PackageHeader(change).PackageHeaderToBuffer(GlobalDef::VERSION, GlobalDef::ENCRYPT, kind, id, "");
    return (BytesOfNumber<uint32_t>(head.size() + payload.size(), change) + head).append(payload);
}

}  // namespace first_framing

namespace second_framing {

size_t PacketSize(std::string_view bytes) {
    if (bytes.size() < headSize) return 0;
    return AtLeast(headSize, LoadNumber<GlobalDef::CMD_Info>(bytes.data()).wPacketSize);
}

GlobalDef::CMD_Command CommandOf(std::string_view packet) {
    return LoadNumber<GlobalDef::CMD_Head>(packet.data()).CommandInfo;
}

std::string Heads(GlobalDef::CMD_Command command) { return BytesOfNumber(GlobalDef::CMD_Head{{}, command}); }

std::string Heads(GlobalDef::CMD_Command command, GlobalDef::CMD_SubGameHead game) {
    const std::string padding(2, '\0');
    return Heads(command) + BytesOfNumber(game.dwUserID) + BytesOfNumber(game.wServerID) + padding;
}

std::string Heads(GlobalDef::CMD_Command command, GlobalDef::CMD_SubGameHead game, GlobalDef::CMD_Command inner) {
    return Heads(command, game) + BytesOfNumber(inner);
}

std::string Packet(std::string heads, std::string_view data, size_t size, bool carriesKey) {
    if (!data.empty() && data.size() < size) {
        throw std::invalid_argument(fmt::format("{} bytes were to be sent, but there are {}", size, data.size()));
    }
    const size_t total = heads.size() + size;
    if (MD5Help::RoomFor(total, carriesKey) > GlobalDef::SOCKET_BUFFER) {
        throw std::length_error(fmt::format("a packet of {} bytes does not fit the send buffer", total));
    }
    heads.append(data.substr(0, size)).resize(total);
    return heads;
}

}  // namespace second_framing
