/*
 * Ties a footstep sound to a skeleton's animation events. Creation finds the two child objects and
 * stores the sound source and the event helper, start registers a handler, and disabling removes
 * it.
 */
#include "ui/effects/boss_skeleton_event.h"

#include "runtime/io/preferences.h"
#include "script/override.h"

using namespace runtime;

namespace {

constexpr const char* footstep = "footstep";

// Zero means on; any other stored value means off.
bool AreSoundEffectsOn() { return Preferences::GetInt("AudioEffect") == 0; }

}  // namespace

const Description BossSkeletonEvent::description = Describe<BossSkeletonEvent, Component>("BossSkeletonEvent");

BossSkeletonEvent::BossSkeletonEvent() { OVERRIDABLE_NEW(BossSkeletonEvent); }

void BossSkeletonEvent::OnCreate() {
    OVERRIDABLE(OnCreate);
    const Transform* speaker = transform().Find("BossFootstep(Clone)");
    const Transform* figure = transform().Find("Skeleton");
    // If a child or the source is missing, seh stays null, and the later methods do nothing.
    if (!speaker || !figure) return;
    footClip = speaker->GetComponent<AudioSource>();
    if (!footClip) return;
    animChildObject = &figure->sceneObject();
    seh = &animChildObject->GetOrAddComponent<SkeletonEventHelper>();
}

void BossSkeletonEvent::OnStart() {
    OVERRIDABLE(OnStart);
    if (!footClip || !seh) return;
    // The setting is read at each step, so a change takes effect without registering again. The
    // handler holds the source itself and does not use this component.
    const std::function<void()> play = [source = footClip] {
        if (source && AreSoundEffectsOn()) source->PlayOneShot(source->clip);
    };
    seh->AddCustomEventHandler(footstep, FromValue<SkeletonEventHelper::Handler>(ToValue(play)));
}

void BossSkeletonEvent::OnDisable() {
    OVERRIDABLE(OnDisable);
    if (footClip && seh) seh->RemoveCustomEventHandler(footstep, nullptr);
}
