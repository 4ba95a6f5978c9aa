/*
 * Prints an engine object as its name with the class in brackets, and leaves delayed destruction
 * to the world.
 */
#include "runtime/scene/engine_object.h"

#include "runtime/base/class_info.h"
#include "runtime/scene/world.h"

namespace runtime {

const Description EngineObject::description = Describe<EngineObject>("Runtime.EngineObject");

std::string EngineObject::ToString() const { return name() + " (" + ClassNameOf(*this) + ")"; }

void EngineObject::Destroy(float delay) { World::Get().DestroyLater(*this, delay); }

}  // namespace runtime
