#pragma once

#include <string>

namespace runtime {

/// The windows of other programs. Only a build for Windows can reach them; elsewhere nothing happens.
class Desktop {
public:
    /// Gives the system's show command to the top-level window of that class. False when there is none.
    static bool ShowWindowOfClass(const std::string& className, int command);
};

}  // namespace runtime
