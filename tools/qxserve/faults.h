#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace qxserve {

/// `Cut` closes the connection after half of the body, and `Stall` leaves it silent there.
enum class Fault { None, Missing, Error, Corrupt, Cut, Stall };

/// Which requests go wrong, and how. For any thread.
class Faults {
public:
    /// Each rule is "TEXT=KIND[:TIMES]", for the paths that hold the text. Throws for one that is not.
    explicit Faults(const std::vector<std::string>& rules);

    /// Uses up one of the times of the first rule that applies.
    Fault Take(const std::string& path);

private:
    struct Rule {
        std::string text;
        Fault fault;
        long timesLeft;
    };

    std::mutex mutex_;
    std::vector<Rule> rules_;
};

/// The two sides of "NAME=VALUE". Throws when there is no "=".
std::pair<std::string, std::string> SplitRule(const std::string& rule);

}  // namespace qxserve
