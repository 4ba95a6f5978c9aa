#pragma once

#include <cstdlib>
#include <filesystem>

#include "support/sandbox.h"

/// Stands in for the system's opener of addresses, for the rest of the process.
class UrlOpener {
public:
    explicit UrlOpener(Sandbox& sandbox) : sandbox_(sandbox) {
        std::filesystem::permissions(folder_.Write("xdg-open", "#!/bin/sh\nprintf %s \"$1\" >>\"$0.log\"\n"),
                                     std::filesystem::perms::owner_all);
        folder_.Write(log, "");
        ::setenv("PATH", folder_.path().c_str(), 1);
    }

    /// Waits for the next address.
    std::string Take() {
        std::string address;
        sandbox_.RunUntil([&] { return !(address = folder_.Read(log)).empty(); });
        folder_.Write(log, "");
        return address;
    }

private:
    static constexpr const char* log = "xdg-open.log";

    Sandbox& sandbox_;
    const TempFolder folder_;
};
