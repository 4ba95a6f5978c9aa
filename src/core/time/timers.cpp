/*
 * Estimates the server's clock from one exchange. A request carries GetTimeCheck's value, and the
 * answer hands it to Time_Check with the server's time. After that, unified_time adds the local
 * time that has passed since, and GetTimeDifference measures packets against the result.
 */
#include "core/time/timers.h"

#include <algorithm>
#include <cmath>

#include "runtime/loop/time.h"
#include "script/override.h"

namespace QX::Framework {
namespace {

constexpr uint32_t assumedAge = 50;

uint32_t TickCount() { return static_cast<uint32_t>(std::llround(runtime::Time::realTime() * 1000)); }

}  // namespace

Timers::Timers() { OVERRIDABLE_NEW(Timers); }

Timers& Timers::GetInstance() {
    OVERRIDABLE_STATIC(GetInstance);
    if (!instnce) {
        instnce = std::make_shared<Timers>();
        instnce->Init();
    }
    return *instnce;
}

void Timers::Init() {
    OVERRIDABLE(Init);
    time_local_ = time_trad_ = server_time_ = 0;
}

void Timers::Clean() {
    OVERRIDABLE(Clean);
    time_local_ = time_trad_ = server_time_ = 0;
}

int32_t Timers::GetTimeCheck() const {
    OVERRIDABLE(GetTimeCheck);
    return static_cast<int32_t>(TickCount());
}

void Timers::Time_Check(uint32_t client_time, uint32_t server_time) {
    OVERRIDABLE(Time_Check, client_time, server_time);
    time_local_ = TickCount();
    // Unsigned subtraction survives a wrap of the clock: sent at 4294967290 and answered at 110
    // gives 116, so 58 for one way.
    time_trad_ = (time_local_ - client_time) / 2;
    server_time_ = server_time + time_trad_;
}

uint32_t Timers::unified_time() const {
    OVERRIDABLE(unified_time);
    return server_time_ + (TickCount() - time_local_);
}

uint32_t Timers::GetTimeDifference(uint32_t packet_time, uint32_t max_time_difference) const {
    OVERRIDABLE(GetTimeDifference, packet_time, max_time_difference);
    if (server_time_ == 0) return assumedAge;
    const uint32_t now = unified_time();
    // A packet stamped ahead of the estimate counts as new. Without the test, 1000 - 1200 would
    // wrap and come out as the limit.
    return now < packet_time ? 0 : std::min(now - packet_time, max_time_difference);
}

uint32_t Timers::GetTrad() const {
    OVERRIDABLE(GetTrad);
    return time_trad_;
}

}  // namespace QX::Framework
