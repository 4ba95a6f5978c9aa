#pragma once

#include "runtime/base/math.h"
#include "runtime/scene/component.h"

namespace runtime {

/// A box in its object's own space.
class BoxCollider final : public Component {
public:
    static const Description description;

    Vector3 center;
    Vector3 size{1, 1, 1};
};

}  // namespace runtime
