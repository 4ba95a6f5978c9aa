#pragma once

#include <cstdint>

#include "runtime/base/object.h"

namespace QX::Framework {

/// An estimate of the game server's clock, from one request and its answer. All in milliseconds, which wrap.
class Timers final : public runtime::Object {
public:
    /// As of the last synchronisation: the local clock, half the round trip, and the server's clock (0 for never).
    uint32_t time_local_ = 0;
    uint32_t time_trad_ = 0;
    uint32_t server_time_ = 0;

    Timers();
    static Timers& GetInstance();

    /// Both forget the synchronisation.
    void Init();
    void Clean();

    /// The send time for a request, which the answer brings back as `client_time`.
    int32_t GetTimeCheck() const;
    void Time_Check(uint32_t client_time, uint32_t server_time);

    /// The server's clock now.
    uint32_t unified_time() const;
    /// A packet's age, from 0 to the limit; 50 before any synchronisation.
    uint32_t GetTimeDifference(uint32_t packet_time, uint32_t max_time_difference) const;
    uint32_t GetTrad() const;

private:
    static inline std::shared_ptr<Timers> instnce;
};

}  // namespace QX::Framework
