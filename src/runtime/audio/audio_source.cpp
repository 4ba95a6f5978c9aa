/*
 * Plays a clip through the mixer, which finds voices by owner; the clip and the one-shots have an
 * owner each. `Play` therefore replaces the clip's voice and leaves one-shots sounding, while
 * `Stop` ends both. Until something has played, `hasPlayed_` keeps `Stop`, the count and the
 * setters away from the mixer.
 */
#include "runtime/audio/audio_source.h"

#include "runtime/audio/mixer.h"
#include "runtime/base/class_info.h"
#include "runtime/base/math.h"

namespace runtime {

const Description AudioSource::description = Describe<AudioSource, Component>("Runtime.AudioSource")
                                                 .Field("clip", &AudioSource::clip)
                                                 .Field("volume", &AudioSource::volume, &AudioSource::SetVolume)
                                                 .Field("loop", &AudioSource::loop, &AudioSource::SetLoop)
                                                 .Field("playOnEnable", &AudioSource::playOnEnable);

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    hasPlayed_ = true;
    Mixer::Output().Stop(ClipOwner());
    Mixer::Output().Start({ClipOwner(), clip->samples(), volume_, loop_});
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
    if (!shot || !isActiveAndEnabled()) return;
    hasPlayed_ = true;
    // Nothing is stopped first, so shots can overlap. The volume is fixed here: 0.5 with a scale
    // of 3 is clamped to 1, and a later `SetVolume` does not reach the shot.
    Mixer::Output().Start({OneShotOwner(), shot->samples(), Clamp01(volume_ * volumeScale)});
}

void AudioSource::Stop() {
    if (!hasPlayed_) return;
    for (const void* owner : {ClipOwner(), OneShotOwner()}) Mixer::Output().Stop(owner);
}

int AudioSource::voiceCount() const {
    return hasPlayed_ ? Mixer::Output().CountVoices(ClipOwner()) + Mixer::Output().CountVoices(OneShotOwner()) : 0;
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    AdjustVoice();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    AdjustVoice();
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::AdjustVoice() {
    // Only the clip's voice follows the new values. Before the first play they are just stored,
    // for `Play` to pass on.
    if (hasPlayed_) Mixer::Output().Adjust(ClipOwner(), volume_, loop_);
}

}  // namespace runtime
