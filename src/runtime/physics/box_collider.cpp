#include "runtime/physics/box_collider.h"

#include "runtime/base/class_info.h"

namespace runtime {

const Description BoxCollider::description = Describe<BoxCollider, Component>("Runtime.BoxCollider")
                                                 .Field("center", &BoxCollider::center)
                                                 .Field("size", &BoxCollider::size);

}  // namespace runtime
