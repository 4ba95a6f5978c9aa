#include "script/interruption.h"

#include <atomic>
#include <csignal>
#include <cstdint>

#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <lua.hpp>

namespace script {
namespace {

// A signal handler raises the interruption on the main thread, between any two steps of the code that it
// interrupts. So the list of states is changed by single stores that the handler sees in order, and the main
// thread hooks a state only with the signals held back.

std::atomic<Interruptible*> first = nullptr;
std::atomic<const char*> raised = nullptr;
/// Readable from the raise until the clear.
const int wakeup = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
std::atomic<int> waitingSocket = -1;

void Stop(lua_State* state, lua_Debug*) {
    const char* text = raised.load(std::memory_order_relaxed);
    luaL_error(state, "%s", text ? text : "interrupted!");
}

/// Holds back the signals whose handler raises an interruption, for as long as it lives.
class HeldSignals {
public:
    HeldSignals() {
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGINT);
        sigaddset(&signals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &signals, &before_);
    }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;
    ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

private:
    sigset_t before_;
};

}  // namespace

void Interruption::Raise(const char* text) {
    const HeldSignals held;
    const char* none = nullptr;
    if (!raised.compare_exchange_strong(none, text)) return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeup, &one, sizeof one);
    // Shutting the socket down would not do: a datagram socket then polls as readable and yet has nothing to read.
    if (const int socket = waitingSocket.load(); socket >= 0) {
        const int stranger = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (stranger >= 0) ::dup2(stranger, socket);
        if (stranger >= 0) ::close(stranger);
    }
    for (Interruptible* state = first.load(); state; state = state->next_.load()) state->Hook();
}

void Interruption::Clear() {
    const HeldSignals held;
    if (!raised.exchange(nullptr)) return;
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(wakeup, &count, sizeof count);
    for (Interruptible* state = first.load(); state; state = state->next_.load()) state->Unhook();
}

int Interruption::descriptor() { return wakeup; }

void Interruption::Check(lua_State* state) {
    if (const char* text = raised.load()) luaL_error(state, "%s", text);
}

SocketWait::SocketWait(int socket) : before_(waitingSocket.exchange(socket)) {}

SocketWait::~SocketWait() { waitingSocket.store(before_); }

Interruptible::Interruptible(lua_State* state) : state_(state) {
    // A coroutine made while an interruption was raised took its hook from the state that made it.
    if (lua_gethook(state) == Stop && !raised.load()) lua_sethook(state, nullptr, 0, 0);
    Interruptible* next = first.load();
    next_.store(next);
    if (next) next->previous_ = this;
    first.store(this);
    if (!raised.load()) return;
    const HeldSignals held;
    Hook();
}

Interruptible::~Interruptible() {
    Interruptible* next = next_.load();
    (previous_ ? previous_->next_ : first).store(next);
    if (next) next->previous_ = previous_;
    // Out of the handler's reach now.
    Unhook();
}

void Interruptible::Hook() {
    if (hooked_.load()) return;
    const lua_Hook hook = lua_gethook(state_);
    const bool own = hook && hook != Stop;
    savedHook_ = own ? hook : nullptr;
    savedMask_ = own ? lua_gethookmask(state_) : 0;
    savedCount_ = own ? lua_gethookcount(state_) : 0;
    hooked_.store(true);
    lua_sethook(state_, Stop, LUA_MASKCOUNT, 1);
}

void Interruptible::Unhook() {
    if (!hooked_.exchange(false)) return;
    lua_sethook(state_, savedHook_, savedMask_, savedCount_);
}

}  // namespace script
