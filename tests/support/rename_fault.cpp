/*
 * Defines rename and renameat within the program, so that its calls arrive here instead of in the
 * C library. Counters shared by both decide whether a call fails, kills the process or goes
 * through to the kernel.
 */
#include "support/rename_fault.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <stdexcept>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::atomic<int> momentsToLive = 0, renamesToPass = 0, renamesToFail = 0;

void PassMoment() {
    // Zero means that no kill is planned. With 3, the calls before and after the first rename
    // count down to 1, and the process dies just before the second.
    if (momentsToLive > 0 && --momentsToLive == 0) ::raise(SIGKILL);
}

}  // namespace

/// These two take the place of the C library's.
extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
    // Fail(2, 1) lets two renames through, fails the third with EIO and lets the fourth through. A
    // failed one passes no moments.
    if (renamesToFail > 0 && renamesToPass-- <= 0) {
        --renamesToFail;
        errno = EIO;
        return -1;
    }
    PassMoment();
    // Goes to the kernel directly, as a call by name would come back here.
    const int result = static_cast<int>(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, 0));
    PassMoment();
    return result;
}

extern "C" int rename(const char* from, const char* to) noexcept { return renameat(AT_FDCWD, from, AT_FDCWD, to); }

namespace rename_fault {

bool KillAt(int moment, const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        // Set in the child's copy of the memory, so the parent's renames are untouched.
        momentsToLive = moment;
        try {
            work();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Checked before the plain status, because the planned kill also leaves a status other than
    // zero.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
    if (status != 0) throw std::runtime_error("the work failed in the child process");
    return false;
}

void Fail(int after, int count) {
    renamesToPass = after;
    renamesToFail = count;
}

}  // namespace rename_fault
