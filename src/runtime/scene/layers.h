#pragma once

#include <string>

namespace runtime {

/// The names of the 32 layers. Layer 0 is "Default" and layer 1 is "UI"; a game names the others as it needs them.
class Layers {
public:
    /// -1 when no layer has the name.
    static int NumberOf(const std::string& name);
    /// These two throw outside 0 to 31. A layer without a name gives "".
    static std::string NameOf(int layer);
    static void SetName(int layer, std::string name);
};

}  // namespace runtime
