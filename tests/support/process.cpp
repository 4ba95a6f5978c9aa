/*
 * Starts other programs and watches them through files that stand in for their three standard
 * streams. As these are files and not pipes, a child never blocks on a reader, and its output can
 * be read again at any time. HasEnded is the one place that collects the exit status, and the
 * other methods build on it.
 */
#include "support/process.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/base/strings.h"
#include "runtime/io/files.h"

std::string Built(const std::string& name) {
    // Taken from the running test's own path, so the working folder does not matter.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

uint64_t PeakMemory(int processId) {
    const std::string status =
        runtime::files::Read("/proc/" + (processId ? std::to_string(processId) : "self") + "/status");
    // A process that has ended but is not yet collected has no such line, which leads to the throw
    // below.
    const size_t line = status.find("VmHWM:");
    if (line == std::string::npos) throw std::runtime_error("the kernel gives no peak memory");
    // Skips the six characters of the label; the number is in kB. "VmHWM: 2048 kB" gives 2097152.
    return std::stoull(status.substr(line + 6)) * 1024;
}

Process::Process(std::vector<std::string> command, const std::string& input) {
    const std::string paths[] = {streams_.Write("in", input), streams_.Write("out", ""), streams_.Write("err", "")};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int stream = 0; stream < 3; ++stream) {
        // Nothing is created here, so the files must have been written before the spawn.
        posix_spawn_file_actions_addopen(&actions, stream, paths[stream].c_str(), stream == 0 ? O_RDONLY : O_WRONLY, 0);
    }
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    const int error = ::posix_spawnp(&id_, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // A throw here means the destructor does not run. With an id of 0, its kill would reach the
    // test's whole process group.
    if (error) throw std::system_error(error, std::generic_category(), command[0]);
}

Process::~Process() {
    // Does nothing when the end is already known; the wait that follows keeps a killed child from
    // staying behind as a zombie.
    Signal(SIGKILL);
    HasEnded(0);
}

bool Process::WaitFor(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (true) {
        // Looks for the end before reading the output, so that text written just before the exit
        // is still found.
        const bool lastLook = HasEnded(WNOHANG) || std::chrono::steady_clock::now() > deadline;
        if (runtime::Contains(out() + err(), text)) return true;
        if (lastLook) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void Process::Signal(int signal) const {
    // Once the child is collected, its id may belong to another process.
    if (status_ < 0) ::kill(id_, signal);
}

bool Process::EndsWithin(std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!HasEnded(WNOHANG)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

Process::Result Process::Wait() {
    HasEnded(0);
    return {status_, out(), err()};
}

bool Process::HasEnded(int options) {
    // Collects the child once at most; later calls answer from the stored status. With WNOHANG,
    // waitpid gives 0 while the child runs.
    if (int status = 0; status_ < 0 && ::waitpid(id_, &status, options) == id_) {
        // A child killed by SIGKILL, signal 9, gets 137.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return status_ >= 0;
}
