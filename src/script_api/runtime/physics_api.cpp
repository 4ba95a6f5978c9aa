#include "runtime/physics/box_collider.h"
#include "script/api.h"

namespace {

void Bind(script::Api& api) { api.Class<runtime::BoxCollider>(); }

const script::Binding binding(Bind);

}  // namespace
