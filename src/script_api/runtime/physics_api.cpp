/*
 * Registers box colliders, collision results, lights and the layer name table for scripts.
 */
#include "runtime/graphics/light.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/layers.h"
#include "script/api.h"

namespace {

using namespace runtime;

void Bind(script::Api& api) {
    api.Class<BoxCollider>();
    // Collision has getters alone, so a script reads the result of a contact but can't alter it
    // through this binding.
    api.Class<Collision>("Runtime.Collision")
        .Property("collider", &Collision::collider)
        .Property("normal", &Collision::normal)
        .Property("depth", &Collision::depth);

    api.Class<Light>();
    api.Class<Layers>("Runtime.Layers")
        .Static("NumberOf", &Layers::NumberOf)
        .Static("NameOf", &Layers::NameOf)
        .Static("SetName", &Layers::SetName);
}

const script::Binding binding(Bind);

}  // namespace
