#include "runtime/assets/resources.h"
#include "runtime/audio/audio_source.h"
#include "runtime/audio/mixer.h"
#include "runtime/base/strings.h"
#include "support/fixtures.h"

using namespace runtime;
using Audio = ShellTest;

namespace {

/// Four 8-bit mono frames at 22,050 Hz: silence, half up, half down, silence.
const std::string wav = *FromHex(
    "524946462800000057415645666D74201000000001000100225600002256000001000800"
    "646174610400000080C04080");

}  // namespace

TEST_F(Audio, WavAndOggDecodeAndABadFileIsAnErrorForThatAssetOnly) {
    std::string absurd = wav;
    absurd[27] = 0x70;
    package.Write("resources/good.wav", wav);
    package.Write("resources/absurd.wav", absurd);
    package.Write("resources/cut.ogg", package.Read("resources/Sounds/Click.ogg").substr(0, 100));
    package.Write("resources/empty.wav", "");

    for (const char* name : {"absurd.wav", "cut.ogg", "empty.wav"}) {
        EXPECT_FALSE(Resources::Load<AudioClip>(name));
        EXPECT_THAT(Errors(), HasSubstr(name));
    }
    EXPECT_THAT(Resources::Load<AudioClip>("good")->samples()->values,
                ElementsAre(0, testing::Gt(16380), testing::Lt(-16380), 0));
    const auto click = Resources::Load<AudioClip>("Sounds/Click");
    EXPECT_FLOAT_EQ(click->length(), 0.1f);
    EXPECT_GT(std::ranges::max(click->samples()->values), 8000);
}

TEST_F(Audio, TheMixerResamplesAddsUpAndLoops) {
    Mixer mixer;
    const auto samples = AudioClip::Decode(wav)->samples();
    mixer.Start({&mixer, samples});
    mixer.Start({&mixer, samples, 0.5f, true});
    std::vector<float> stereo(24);
    mixer.Mix(stereo);

    const float expected[] = {0, 0.375, 0.75, 0, -0.75, -0.375, 0, 0, 0, 0.125, 0.25, 0};
    for (size_t index = 0; index < stereo.size(); ++index)
        EXPECT_NEAR(stereo[index], expected[index / 2], 0.001) << index;
    EXPECT_EQ(mixer.CountVoices(&mixer), 1);
}

TEST_F(Audio, OneShotsOverlapAndRunTheirCourseUnheard) {
    AudioSource& source = Add<AudioSource>();
    source.clip = Resources::Load<AudioClip>("Sounds/Click");
    source.SetLoop(true);
    source.Play();
    source.Play();
    Lua("local source = ...; source:PlayOneShot(source.clip); source:PlayOneShot(source.clip, 0.5)", {&source});
    EXPECT_EQ(source.voiceCount(), 3);
    RunSeconds(0.2);
    EXPECT_EQ(source.voiceCount(), 1);
    source.sceneObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
}
