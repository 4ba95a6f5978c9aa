/*
 * Decodes WAV through SDL and Ogg Vorbis through stb_vorbis into interleaved 16-bit samples.
 * `Decode` bounds the input and picks the decoder, which checks the format with `EmptySamples` and
 * the length with `CheckLength`. A failure throws, so no partly decoded clip comes out. The
 * finished samples are constant and shared, so whoever took them can read on after the clip is
 * destroyed.
 */
#include "runtime/audio/audio_clip.h"

#include <SDL_audio.h>
#include <SDL_thread.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "runtime/assets/asset_store.h"
#include "runtime/base/class_info.h"
#include "runtime/base/scoped.h"
#include "runtime/loop/loop.h"

namespace runtime {
namespace {

/// Some 25 minutes of stereo.
constexpr size_t mostValues = 128 * 1024 * 1024;
constexpr int highestFrequency = 384'000;

// The frequency comes in 64 bits so that a huge unsigned rate is refused rather than wrapped to a
// negative one. More than two channels are accepted, and the result asks for two.
Samples EmptySamples(int channels, int64_t frequency) {
    if (channels < 1 || frequency < 1 || frequency > highestFrequency) {
        throw std::runtime_error("the sound declares an absurd format");
    }
    return {std::min(channels, 2), static_cast<int>(frequency)};
}

void CheckLength(size_t values) {
    if (values > mostValues) throw std::runtime_error("the sound is too long");
}

Samples DecodeWav(std::string_view bytes) {
    // SDL keeps its error text in storage of the thread, which it frees only for threads of its own.
    const Finally releaseThreadStorage([] {
        if (!Loop::IsMainThread()) SDL_TLSCleanup();
    });
    SDL_AudioSpec format;
    Uint8* data = nullptr;
    Uint32 size = 0;
    // The 1 lets SDL close the stream that wraps the bytes, on failure too.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &format, &data, &size)) {
        throw std::runtime_error(std::string("not a WAV sound: ") + SDL_GetError());
    }
    const Finally freeData([data] { SDL_FreeWAV(data); });
    Samples samples = EmptySamples(format.channels, format.freq);
    CheckLength(size / (SDL_AUDIO_BITSIZE(format.format) / 8));

    SDL_AudioCVT conversion;
    if (SDL_BuildAudioCVT(&conversion, format.format, format.channels, format.freq, AUDIO_S16SYS, samples.channels,
                          format.freq) < 0) {
        throw std::runtime_error(SDL_GetError());
    }
    // SDL converts in place, so the buffer must have room for `len_mult` times the input. The
    // extra value makes up for the division rounding down: 1001 bytes with a `len_mult` of 1 give
    // 500 + 1 values, or 1002 bytes.
    samples.values.resize(size_t{size} * conversion.len_mult / sizeof(int16_t) + 1);
    conversion.buf = reinterpret_cast<Uint8*>(samples.values.data());
    conversion.len = static_cast<int>(size);
    std::copy_n(data, size, conversion.buf);
    if (SDL_ConvertAudio(&conversion) < 0) throw std::runtime_error(SDL_GetError());
    // `len_cvt` is the length in bytes after the conversion; what lies beyond it was only working
    // space.
    samples.values.resize(conversion.len_cvt / sizeof(int16_t));
    samples.values.shrink_to_fit();
    return samples;
}

Samples DecodeOgg(std::string_view bytes) {
    stb_vorbis* stream = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), nullptr, nullptr);
    if (!stream) throw std::runtime_error("not an Ogg Vorbis sound");
    const Finally close([stream] { stb_vorbis_close(stream); });
    const stb_vorbis_info format = stb_vorbis_get_info(stream);
    Samples samples = EmptySamples(format.channels, format.sample_rate);

    // Piece by piece, since the length that the file declares is not to be trusted.
    int16_t piece[4096];
    // The count is in frames, up to 2048 a piece in stereo, and 0 at the end stops the loop.
    // Checking after each piece lets the values pass the limit by less than one piece before it
    // throws.
    while (const int frames =
               stb_vorbis_get_samples_short_interleaved(stream, samples.channels, piece, std::size(piece))) {
        samples.values.insert(samples.values.end(), piece, piece + frames * samples.channels);
        CheckLength(samples.values.size());
    }
    return samples;
}

[[maybe_unused]] const bool kind = AssetKind::Register(
    {&typeid(AudioClip), {".wav", ".ogg"}, [](const AssetFile& file) -> std::shared_ptr<EngineObject> {
         return AudioClip::Decode(file.Read());
     }});

}  // namespace

const Description AudioClip::description = Describe<AudioClip, Asset>("Runtime.AudioClip");

std::shared_ptr<AudioClip> AudioClip::Decode(std::string_view bytes, AudioType type) {
    // Limits the encoded bytes to about 512 MiB, which also keeps the casts of the size to `int`
    // in both decoders within range.
    CheckLength(bytes.size() / sizeof(float));
    // Whatever does not begin with "OggS" is tried as a WAV, and fails there if it is not one.
    const bool isOgg = type == AudioType::Unknown ? bytes.starts_with("OggS") : type == AudioType::OggVorbis;
    return std::make_shared<AudioClip>(isOgg ? DecodeOgg(bytes) : DecodeWav(bytes));
}

AudioClip::AudioClip(Samples samples) : samples_(std::make_shared<const Samples>(std::move(samples))) {}

float AudioClip::length() const { return samples_ ? static_cast<float>(samples_->frameCount()) / frequency() : 0; }

}  // namespace runtime
