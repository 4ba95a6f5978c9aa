#include "qxserve/faults.h"

#include <climits>
#include <map>
#include <stdexcept>

namespace qxserve {

std::pair<std::string, std::string> SplitRule(const std::string& rule) {
    const size_t equals = rule.find('=');
    if (equals == std::string::npos) throw std::invalid_argument("'" + rule + "' has no '='");
    return {rule.substr(0, equals), rule.substr(equals + 1)};
}

Faults::Faults(const std::vector<std::string>& rules) {
    const std::map<std::string, Fault> kinds{{"missing", Fault::Missing},
                                             {"error", Fault::Error},
                                             {"corrupt", Fault::Corrupt},
                                             {"cut", Fault::Cut},
                                             {"stall", Fault::Stall}};
    for (const std::string& rule : rules) {
        const auto [text, effect] = SplitRule(rule);
        const size_t colon = effect.find(':');
        const auto kind = kinds.find(effect.substr(0, colon));
        const long times = colon == std::string::npos ? LONG_MAX : std::atol(&effect[colon + 1]);
        if (kind == kinds.end() || times <= 0) throw std::invalid_argument("'" + effect + "' is not a fault");
        rules_.push_back({text, kind->second, times});
    }
}

Fault Faults::Take(const std::string& path) {
    const std::lock_guard lock(mutex_);
    for (Rule& rule : rules_) {
        if (rule.timesLeft == 0 || path.find(rule.text) == std::string::npos) continue;
        --rule.timesLeft;
        return rule.fault;
    }
    return Fault::None;
}

}  // namespace qxserve
