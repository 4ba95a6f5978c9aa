#include "qxserve/game_wire.h"

#include <numeric>
#include <stdexcept>

namespace qxserve {
namespace {

uint32_t Big(const std::string& bytes, size_t at, size_t width) {
    uint32_t number = 0;
    for (size_t i = 0; i < width; ++i) number = number << 8 | static_cast<uint8_t>(bytes.at(at + i));
    return number;
}

uint32_t Little(const std::string& bytes, size_t at, size_t width) {
    return __builtin_bswap32(Big(bytes, at, width)) >> (32 - 8 * width);
}

std::string Big16(uint16_t number) { return {static_cast<char>(number >> 8), static_cast<char>(number)}; }
std::string Little16(uint16_t number) { return Big16(__builtin_bswap16(number)); }

uint8_t SumOf(const std::string& bytes) { return std::accumulate(bytes.begin(), bytes.end(), 0); }

void Require(bool holds, const char* otherwise) {
    if (!holds) throw std::runtime_error(otherwise);
}

}  // namespace

std::optional<GamePacket> PlainWire::Take(std::string& bytes) {
    if (bytes.size() < 12) return std::nullopt;
    const size_t end = size_t{4} + Big(bytes, 0, 4);
    const size_t start = 6 + Big(bytes, 4, 2);
    Require(start >= 12 && start <= end && bytes[6] == 99 && bytes[7] == 104, "a malformed head");
    if (bytes.size() < end) return std::nullopt;
    GamePacket packet{uint16_t(Big(bytes, 8, 2)), uint16_t(Big(bytes, 10, 2)), bytes.substr(start, end - start)};
    bytes.erase(0, end);
    return packet;
}

std::string PlainWire::Frame(const GamePacket& packet) {
    const size_t total = 8 + packet.body.size();
    return Big16(total >> 16) + Big16(total) + Big16(6) + char{99} + char{104} + Big16(packet.main) +
           Big16(packet.sub) + packet.body;
}

CipheredWire::CipheredWire(const Settings& settings)
    : step_(settings.Number("/packetCipher/roundStep")),
      multiplier_(settings.Number("/packetCipher/multiplier")),
      addend_(settings.Number("/packetCipher/addend")),
      packetKey_(settings.Number("/packetCipher/packetKey")) {
    const std::string digits = settings.Text("/packetCipher/sendMap", 512);
    for (size_t at = 0; at < digits.size(); at += 2)
        map_ += static_cast<char>(std::stoi(digits.substr(at, 2), nullptr, 16));
}

void CipheredWire::Mask(std::string& bytes, uint32_t& key, bool areMasked) const {
    const auto scramble = [this](uint32_t half) { return (half * multiplier_ + addend_) >> 16; };
    for (size_t at = 0; at < bytes.size(); at += 4) {
        uint32_t onWire = key;
        for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i) {
            const uint8_t keyByte = key >> 8 * i;
            const uint8_t bare = areMasked ? bytes[at + i] ^ keyByte : bytes[at + i];
            onWire ^= uint32_t{bare} << 8 * i;
            bytes[at + i] ^= keyByte;
        }
        key = packetKey_ ^ (scramble(onWire >> 16) << 16 | scramble(onWire & 0xFFFF));
    }
}

std::optional<GamePacket> CipheredWire::Take(std::string& bytes) {
    if (bytes.size() < 8) return std::nullopt;
    const size_t size = Little(bytes, 2, 2);
    Require(bytes[0] == 69 && size >= (in_ ? 8 : 12), "a malformed head");
    if (bytes.size() < size) return std::nullopt;
    const uint8_t check = bytes[1];
    std::string content = bytes.substr(4, size - 4);
    bytes.erase(0, size);
    if (!in_) {
        in_ = out_ = Direction{Little(content, 4, 4)};
        content.erase(4, 4);
    }
    Mask(content, in_->key, true);
    for (char& byte : content) {
        byte = static_cast<char>(map_.find(byte) - in_->round);
        in_->round += step_;
    }
    Require(static_cast<uint8_t>(SumOf(content) + check) == 0, "a wrong check byte");
    return GamePacket{uint16_t(Little(content, 0, 2)), uint16_t(Little(content, 2, 2)), content.substr(4)};
}

std::string CipheredWire::Frame(const GamePacket& packet) {
    Direction& out = out_.value();
    std::string content = Little16(packet.main) + Little16(packet.sub) + packet.body;
    const std::string head = std::string{69, static_cast<char>(-SumOf(content))} + Little16(4 + content.size());
    for (char& byte : content) {
        byte = map_[static_cast<uint8_t>(byte + out.round)];
        out.round += step_;
    }
    Mask(content, out.key, false);
    return head + content;
}

}  // namespace qxserve
