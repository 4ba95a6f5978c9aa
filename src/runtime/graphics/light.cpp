/*
 * Publishes the light's layer mask as a named field of its description.
 */
#include "runtime/graphics/light.h"

#include "runtime/base/class_info.h"

namespace runtime {

const Description Light::description =
    Describe<Light, Component>("Runtime.Light").Field("cullingMask", &Light::cullingMask);

}  // namespace runtime
