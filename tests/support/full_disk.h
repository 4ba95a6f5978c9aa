#pragma once

#include <csignal>

#include <sys/resource.h>

/// While it lives, no file can grow beyond a few bytes, or beyond the size given.
class FullDisk {
public:
    explicit FullDisk(rlim_t size = 4) {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &before_);
        const rlimit small{size, before_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk() { ::setrlimit(RLIMIT_FSIZE, &before_); }

private:
    rlimit before_{};
};
