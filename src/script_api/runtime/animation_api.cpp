/*
 * Makes animation playback available to scripts by handing Bind to a namespace-scope
 * script::Binding object.
 */
#include "runtime/animation/animation.h"
#include "runtime/graphics/skinned_mesh_renderer.h"
#include "script/api.h"

namespace {

using namespace runtime;

void Bind(script::Api& api) {
    api.Class<SkinnedMeshRenderer>();
    api.Class<AnimationKey>();
    api.Class<AnimationClip>();

    // The name belongs to the clip, so a lambda reaches through to it; its by-value return gives
    // the script a copy.
    api.Class<AnimationState>("Runtime.AnimationState")
        .Property("name", [](AnimationState& self) { return self.clip.name; })
        .Property("length", &AnimationState::length)
        .Field("time", &AnimationState::time)
        .Field("speed", &AnimationState::speed);

    api.Class<Animation>()
        .Property("isPlaying", &Animation::isPlaying)
        .Method("GetState", &Animation::GetState)
        .Method("Play", &Animation::Play)
        .Method("Stop", &Animation::Stop);
}

const script::Binding binding(Bind);

}  // namespace
