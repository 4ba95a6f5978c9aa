#pragma once

#include <chrono>
#include <memory>

#include "qxserve/settings.h"

namespace qxserve {

/// A game server on two free loopback ports, one for each framing. It sends every packet back as it came, and in the
/// second framing also heartbeats, from the client's first packet on. It answers from its creation to its end.
class GameServer {
public:
    GameServer(const Settings& settings, std::chrono::milliseconds heartbeat);
    ~GameServer();

    int plainPort() const;
    int cipheredPort() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace qxserve
