#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "qxserve/settings.h"

namespace qxserve {

struct GamePacket {
    uint16_t main;
    uint16_t sub;
    std::string body;
};

/// The server's side of one connection's framing.
class GameWire {
public:
    virtual ~GameWire() = default;

    /// Takes a whole packet off the front of the bytes, if there is one. Throws for bytes that no client would send.
    virtual std::optional<GamePacket> Take(std::string& bytes) = 0;
    virtual std::string Frame(const GamePacket& packet) = 0;
};

/// The first framing.
class PlainWire final : public GameWire {
public:
    std::optional<GamePacket> Take(std::string& bytes) override;
    std::string Frame(const GamePacket& packet) override;
};

/// The second. It can frame nothing until the client's first packet has brought the key.
class CipheredWire final : public GameWire {
public:
    explicit CipheredWire(const Settings& settings);

    std::optional<GamePacket> Take(std::string& bytes) override;
    std::string Frame(const GamePacket& packet) override;

private:
    struct Direction {
        uint32_t key;
        uint8_t round = 0;
    };

    /// Lays the chain of keys over the bytes, or takes it off.
    void Mask(std::string& bytes, uint32_t& key, bool areMasked) const;

    std::string map_;
    uint32_t step_, multiplier_, addend_, packetKey_;
    std::optional<Direction> in_, out_;
};

}  // namespace qxserve
