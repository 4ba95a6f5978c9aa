#pragma once

#include <stdexcept>
#include <string>

namespace QX::Framework {

/// Refuses to make so many copies at once that a script's slip would exhaust the memory.
inline void CheckCopyCount(int count) {
    constexpr int most = 100'000;
    if (count > most) throw std::invalid_argument("at most " + std::to_string(most) + " copies can be made at once");
}

}  // namespace QX::Framework
