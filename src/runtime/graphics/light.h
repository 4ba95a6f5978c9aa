#pragma once

#include "runtime/scene/component.h"

namespace runtime {

/// Says which layers a light is meant for. The built-in shaders are unlit and take no notice of it.
class Light final : public Component {
public:
    static const Description description;

    /// One bit for each layer.
    int cullingMask = -1;
};

}  // namespace runtime
