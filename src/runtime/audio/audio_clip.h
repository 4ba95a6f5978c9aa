#pragma once

#include <string_view>
#include <vector>

#include "runtime/assets/asset.h"

namespace runtime {

/// Decoded sound, in mono or stereo.
struct Samples {
    size_t frameCount() const { return values.size() / channels; }

    int channels = 1;
    /// Frames per second.
    int frequency = 0;
    /// The channels of each frame side by side.
    std::vector<int16_t> values;
};

enum class AudioType { Unknown, Wav, OggVorbis };

/// A sound from a WAV or an Ogg Vorbis file.
class AudioClip final : public Asset {
public:
    static const Description description;

    /// Tells an unknown format by the content. Throws when it does not decode, or is absurdly long.
    static std::shared_ptr<AudioClip> Decode(std::string_view bytes, AudioType type = AudioType::Unknown);
    explicit AudioClip(Samples samples);

    /// In seconds.
    float length() const;
    int channels() const { return samples_ ? samples_->channels : 0; }
    int frequency() const { return samples_ ? samples_->frequency : 0; }
    /// Null once the clip has been destroyed.
    const std::shared_ptr<const Samples>& samples() const { return samples_; }

private:
    void Release() override { samples_ = nullptr; }

    std::shared_ptr<const Samples> samples_;
};

}  // namespace runtime
