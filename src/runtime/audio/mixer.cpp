/*
 * Playing voices sit in one list behind a mutex: the SDL audio thread turns them into sound while
 * other threads start, stop and adjust them. The first call to Output tries to open the device,
 * whose callback asks Mix for each buffer. Without a device, Skip runs at the end of each frame
 * instead. Both end in Advance, which moves the positions on and drops voices that have run out.
 */
#include "runtime/audio/mixer.h"

#include <algorithm>

#include <SDL.h>

#include "runtime/base/math.h"
#include "runtime/loop/application.h"
#include "runtime/loop/loop.h"
#include "runtime/loop/time.h"

namespace runtime {
namespace {

// Past the end a voice that does not loop reads as silence, while a looping one wraps to its
// start. The channel wraps too, so mono samples feed both sides. Dividing by 32768 turns -32768
// into -1.
float ValueAt(const Mixer::Voice& voice, size_t frame, int channel) {
    const Samples& samples = *voice.samples;
    if (voice.loop) frame %= samples.frameCount();
    if (frame >= samples.frameCount()) return 0;
    return samples.values[frame * samples.channels + channel % samples.channels] / 32768.0f;
}

void AddVoice(const Mixer::Voice& voice, std::span<float> stereo) {
    // Samples at 22050 give a step of 0.5: values 6 and 7 are output frame 3, which lies 1.5
    // frames past the voice's position and blends two neighbouring frames equally.
    const double step = static_cast<double>(voice.samples->frequency) / Mixer::frequency;
    for (size_t index = 0; index < stereo.size(); ++index) {
        const double position = voice.position + step * static_cast<double>(index / 2);
        const auto frame = static_cast<size_t>(position);
        const int channel = index % 2;
        stereo[index] += voice.volume * Lerp(ValueAt(voice, frame, channel), ValueAt(voice, frame + 1, channel),
                                             static_cast<float>(position - frame));
    }
}

/// False when there is no device.
bool ConnectSpeakers(Mixer& mixer) {
    if (Application::isHeadless() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec format{.freq = Mixer::frequency, .format = AUDIO_F32SYS, .channels = 2, .samples = 1024};
    format.userdata = &mixer;
    format.callback = [](void* source, Uint8* buffer, int size) {
        static_cast<Mixer*>(source)->Mix({reinterpret_cast<float*>(buffer), size / sizeof(float)});
    };
    // SDL converts to the device's own format, since no obtained format is asked for. The device
    // opens paused, so the callback first runs once it is unpaused below.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    Loop::On(Phase::Shutdown).Add([] { SDL_QuitSubSystem(SDL_INIT_AUDIO); });
    if (device) SDL_PauseAudioDevice(device, 0);
    return device;
}

}  // namespace

Mixer& Mixer::Output() {
    static Mixer mixer;
    static bool connected = false;
    // The flag is set before the attempt, so a failed connection is not tried again and Skip is
    // added only once.
    if (!std::exchange(connected, true) && !ConnectSpeakers(mixer)) {
        Loop::On(Phase::FrameEnd).Add([] { mixer.Skip(Time::unscaledDeltaTime()); });
    }
    return mixer;
}

void Mixer::Start(Voice voice) {
    // Empty samples must stay out of the list: looping takes a remainder by the frame count, which
    // would then be zero.
    if (!voice.samples || voice.samples->frameCount() == 0) return;
    const std::lock_guard lock(mutex_);
    voices_.push_back(std::move(voice));
}

void Mixer::Stop(const void* owner) {
    const std::lock_guard lock(mutex_);
    std::erase_if(voices_, [owner](const Voice& voice) { return voice.owner == owner; });
}

void Mixer::Adjust(const void* owner, float volume, bool loop) {
    const std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        if (voice.owner != owner) continue;
        voice.volume = volume;
        voice.loop = loop;
    }
}

int Mixer::CountVoices(const void* owner) const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(std::ranges::count(voices_, owner, &Voice::owner));
}

void Mixer::Mix(std::span<float> stereo) {
    const std::lock_guard lock(mutex_);
    // Voices are added onto what the buffer holds, so it has to start at zero. Clamping waits for
    // the full sum: two voices at 0.8 make 1.6, which becomes 1.
    std::ranges::fill(stereo, 0.0f);
    for (const Voice& voice : voices_) AddVoice(voice, stereo);
    for (float& value : stereo) value = std::clamp(value, -1.0f, 1.0f);
    // A buffer of 2048 values is 1024 frames, about 0.023 seconds, or 512 frames of a voice at
    // 22050.
    Advance(stereo.size() / 2.0 / frequency);
}

void Mixer::Skip(double seconds) {
    const std::lock_guard lock(mutex_);
    Advance(seconds);
}

void Mixer::Advance(double seconds) {
    for (Voice& voice : voices_) {
        voice.position += seconds * voice.samples->frequency;
        // Keeps the overshoot, so the loop has no jump: with 1000 frames, 1412 becomes 412. It
        // also keeps looping voices below the limit that erases the others.
        if (voice.loop) voice.position = std::fmod(voice.position, voice.samples->frameCount());
    }
    std::erase_if(voices_, [](const Voice& voice) { return voice.position >= voice.samples->frameCount(); });
}

}  // namespace runtime
