#pragma once

#include "runtime/audio/audio_source.h"
#include "ui/effects/skeleton_event_helper.h"

/// Plays the sound of its child "BossFootstep(Clone)" at each "footstep" event of its child "Skeleton", unless the
/// player has switched sound effects off. Once it has been disabled, it stays silent.
class BossSkeletonEvent final : public runtime::Component {
public:
    static const runtime::Description description;

    BossSkeletonEvent();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

    runtime::Ref<runtime::AudioSource> footClip;
    runtime::Ref<SkeletonEventHelper> seh;
    runtime::Ref<runtime::SceneObject> animChildObject;
};
