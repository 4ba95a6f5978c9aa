/*
 * Registers audio decoding and playback for scripts, with the static Decode for clips and
 * AudioSource to control playing.
 */
#include "runtime/audio/audio_source.h"
#include "script/api.h"

namespace {

using namespace runtime;

void Bind(script::Api& api) {
    api.Enum<AudioType>(
        "Runtime.AudioType",
        {{"Unknown", AudioType::Unknown}, {"Wav", AudioType::Wav}, {"OggVorbis", AudioType::OggVorbis}});

    // Without a type argument Decode receives AudioType::Unknown, so it has to handle that value.
    api.Class<AudioClip>()
        .Static("Decode", &AudioClip::Decode, script::Defaults(AudioType::Unknown))
        .Property("length", &AudioClip::length)
        .Property("channels", &AudioClip::channels)
        .Property("frequency", &AudioClip::frequency);

    // PlayOneShot's last argument becomes 1 when omitted.
    api.Class<AudioSource>()
        .Property("isPlaying", &AudioSource::isPlaying)
        .Method("Play", &AudioSource::Play)
        .Method("PlayOneShot", &AudioSource::PlayOneShot, script::Defaults(1))
        .Method("Stop", &AudioSource::Stop);
}

const script::Binding binding(Bind);

}  // namespace
