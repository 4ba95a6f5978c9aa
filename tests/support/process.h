#pragma once

#include <chrono>
#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_folder.h"

/// A path inside the build folder, such as "qxshell" or "sample/package".
std::string Built(const std::string& name);

/// The peak resident memory so far, in bytes, of this process or of another that is still running.
uint64_t PeakMemory(int processId = 0);

/// Another program, found on the PATH. It is killed if it still runs when this object goes.
class Process {
public:
    struct Result {
        /// 128 plus the signal's number when one ended it.
        int status;
        std::string out;
        std::string err;
    };

    explicit Process(std::vector<std::string> command, const std::string& input = "");
    ~Process();

    /// What it has written so far.
    std::string out() const { return streams_.Read("out"); }
    std::string err() const { return streams_.Read("err"); }
    /// Until either stream holds the text; false when the program ends without it, or after a minute.
    bool WaitFor(const std::string& text);

    void Signal(int signal) const;
    /// Whether it has ended by then.
    bool EndsWithin(std::chrono::seconds limit);
    Result Wait();
    int id() const { return id_; }

private:
    bool HasEnded(int options);

    TempFolder streams_;
    int id_ = 0;
    int status_ = -1;
};

inline Process::Result RunProgram(std::vector<std::string> command, const std::string& input = "") {
    return Process(std::move(command), input).Wait();
}
