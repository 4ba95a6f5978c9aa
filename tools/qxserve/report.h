#pragma once

#include <cstdio>
#include <string>

namespace qxserve {

/// One line on standard output, at once, from any thread.
inline void Report(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace qxserve
