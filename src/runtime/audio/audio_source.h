#pragma once

#include "runtime/audio/audio_clip.h"
#include "runtime/scene/component.h"

namespace runtime {

/// Plays its own clip, and any number of one-shots over it. Everything stops when it is disabled.
class AudioSource final : public Component {
public:
    static const Description description;

    /// From the beginning. These two do nothing without a clip, or while the source is disabled.
    void Play();
    /// Plays to its end, at the volume of this moment times the scale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale = 1);
    /// Also the one-shots.
    void Stop();
    /// How many sounds it is playing.
    int voiceCount() const;
    bool isPlaying() const { return voiceCount() > 0; }

    /// From 0 to 1.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);

    std::shared_ptr<AudioClip> clip;
    bool playOnEnable = false;

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

    void AdjustVoice();
    /// The mixer knows the two kinds of voice by different owners.
    const void* ClipOwner() const { return &clip; }
    const void* OneShotOwner() const { return this; }

    float volume_ = 1;
    bool loop_ = false;
    /// Until then the sound device is left alone.
    bool hasPlayed_ = false;
};

}  // namespace runtime
