#pragma once

#include <mutex>
#include <span>

#include "runtime/audio/audio_clip.h"

namespace runtime {

/// Adds up the sounds that are playing. Any thread may call it.
class Mixer {
public:
    static constexpr int frequency = 44'100;

    /// One playing sound. Its owner is whatever address the caller wants to stop or adjust it by.
    struct Voice {
        const void* owner = nullptr;
        std::shared_ptr<const Samples> samples;
        float volume = 1;
        bool loop = false;
        /// In frames of its samples.
        double position = 0;
    };

    /// The mixer behind the speakers. With no device, or headless, its sounds run their course unheard.
    static Mixer& Output();

    void Start(Voice voice);
    void Stop(const void* owner);
    void Adjust(const void* owner, float volume, bool loop);
    int CountVoices(const void* owner) const;

    /// Fills the buffer with the next frames, left and right side by side.
    void Mix(std::span<float> stereo);
    /// Lets time pass as if it had been mixed.
    void Skip(double seconds);

private:
    /// Call it with the lock held.
    void Advance(double seconds);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
};

}  // namespace runtime
