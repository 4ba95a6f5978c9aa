#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qxserve {

/// The web service and the update server, on one loopback port. It answers from its creation to its end.
class WebServer {
public:
    struct Options {
        /// 0 for a free one.
        int port = 0;
        /// 32 digits.
        std::string secret;
        /// Holds one folder for each module; "" when there is no update.
        std::string release;
        /// Each "COMMAND=TEXT".
        std::vector<std::string> replies;
        /// See `Faults`.
        std::vector<std::string> faults;
        /// Bytes per second for each transfer; 0 for no limit.
        size_t rate = 0;
    };

    explicit WebServer(const Options& options);
    ~WebServer();

    /// The base address of the web service. That of the update server is the same, with "/".
    const std::string& url() const;

private:
    class State;
    std::unique_ptr<State> state_;
};

}  // namespace qxserve
