/*
 * Holds the process-wide facts and the quit state, and asks the operating system to open addresses
 * and the allocator for memory figures. Quitting only sets atomics for others to read, while a
 * started opener is polled at the end of each frame until it has exited.
 */
#include "runtime/loop/application.h"

#include <atomic>
#include <cstring>

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/base/console.h"
#include "runtime/io/files.h"
#include "runtime/io/local_address.h"
#include "runtime/loop/loop.h"

namespace runtime {
namespace {

std::atomic<bool> quitting = false;
std::atomic<int> status = 0;

/// An opener may run as long as the browser does, so it is checked on each frame and never waited for.
void ReapLater(pid_t process) {
    // Its address identifies the callback for removal; the callback holds it, so no other opener
    // can get the same address meanwhile.
    const auto key = std::make_shared<char>();
    const auto reap = [process, key] {
        // 0 means still running; the process ID or an error ends the polling.
        if (::waitpid(process, nullptr, WNOHANG) != 0) Loop::On(Phase::FrameEnd).Remove(key.get());
    };
    Loop::On(Phase::FrameEnd).Add(reap, key.get());
}

}  // namespace

Application::Facts Application::facts_;

std::string Application::streamingFolder() {
    return files::IsFolder(package()) ? package() + "/assets" : local::PackageAddress(package(), "assets");
}

void Application::Quit() { quitting = true; }

void Application::QuitWithStatus(int exitStatus) {
    // Set before the flag, so whoever sees the flag from this call finds the status in place.
    status = exitStatus;
    Quit();
}

bool Application::isQuitting() { return quitting; }

int Application::exitStatus() { return status; }

void Application::OpenURL(const std::string& address) {
    // The opener would read a leading dash as an option.
    if (address.empty() || address.starts_with('-')) return Console::LogError("'" + address + "' is not an address");
    std::string program = "xdg-open";
    std::string argument = address;
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    pid_t process = 0;
    if (const int error = ::posix_spawnp(&process, program.c_str(), nullptr, nullptr, arguments, environ)) {
        return Console::LogError("cannot open " + address + ": " + program + ": " + std::strerror(error));
    }
    ReapLater(process);
}

size_t Application::memoryInUse() {
    const struct mallinfo2 info = ::mallinfo2();
    // Blocks mapped on their own are counted apart: 5 MB in the heap and 200 MB mapped make 205
    // MB.
    return info.uordblks + info.hblkhd;
}

void Application::TrimMemory() { ::malloc_trim(0); }

}  // namespace runtime
