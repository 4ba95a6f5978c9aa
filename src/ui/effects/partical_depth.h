#pragma once

#include "runtime/scene/component.h"

/// Each time it is enabled, gives one sorting order to the renderers on its object and on the active ones below.
class ParticalDepth final : public runtime::Component {
public:
    static const runtime::Description description;

    ParticalDepth();

    int order = 0;

private:
    void OnEnable() override;
};
