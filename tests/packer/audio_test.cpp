/*
 * Renders short recipes and tunes, some directly and some packed to Ogg and decoded again with
 * sox, then judges the sound by measuring it. A stretch is cut out and its pitch, peak or loudness
 * compared with a figure worked out from the recipe, so no reference recordings are needed. Where
 * a clip is packed, its source must be written before Pack runs and the output read after.
 */
#include "packer/audio/sound_recipe.h"
#include "packer/audio/tune.h"
#include "packer/packer_test.h"
#include "packer/tool.h"

namespace varelon {
namespace {

using PackedAudio = PackerTest;

/// A stretch of the samples, in seconds of one channel.
Waveform Excerpt(const Waveform& sound, double from, double to) {
    // Seconds become an index into the flat sample list, so a stereo sound yields half the time
    // asked for: 0 to 0.1 covers its first 0.05 seconds. Nothing is clamped, so the stretch must
    // lie within the sound.
    const auto at = [&](double seconds) {
        return sound.Samples().begin() + std::lround(seconds * kSampleRate);
    };
    return Waveform(1, {at(from), at(to)});
}

// Counts upward crossings of zero over the length, so one crossing more or less shifts the result
// by 3.3 Hz in 0.3 seconds but by 50 Hz in 0.02. The tolerances of 5 and 60 leave room for that.
double Frequency(const Waveform& sound) {
    const std::vector<float>& samples = sound.Samples();
    double rises = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        rises += samples[i - 1] < 0 && samples[i] >= 0;
    }
    return rises * kSampleRate / samples.size();
}

TEST_F(PackedAudio, VoicesSoundAtTheirTimePitchAndLevel) {
    const Waveform sound = RenderSoundRecipe(R"({"peak": -6, "voices": [
        {"notes": ["A4", "Bb5"], "step": 0.5, "length": 0.4, "release": 0.01},
        {"pitch": [200, 3200], "start": 1, "length": 0.4, "release": 0.01, "gain": -12},
        {"pitch": 1000, "start": 1.5, "length": 0.4, "curve": 1}]})",
                                             folder.Path());

    EXPECT_NEAR(Frequency(Excerpt(sound, 0.05, 0.35)), 440, 5);
    EXPECT_NEAR(Frequency(Excerpt(sound, 0.55, 0.85)), 932, 5);
    // The sweep moves by equal ratios: half way from 200 to 3200 is sqrt(200 * 3200) = 800, where
    // a linear one would have reached 1700.
    EXPECT_NEAR(Frequency(Excerpt(sound, 1.19, 1.21)), 800, 60);
    EXPECT_LT(Excerpt(sound, 0.41, 0.49).Peak(), -90);
    EXPECT_NEAR(sound.Peak(), -6, 0.01);
    EXPECT_NEAR(Excerpt(sound, 1, 1.4).Peak(), -18, 0.1);
    // Half the amplitude is 6 dB down, so the voice's -6 becomes -12.
    EXPECT_NEAR(Excerpt(sound, 1.7, 1.71).Peak(), -12, 0.5) << "half way through a straight release";
}

TEST_F(PackedAudio, AFallingSweepKeepsItsWave) {
    const Waveform sound = RenderSoundRecipe(
        R"({"voices": [{"wave": "triangle", "pitch": [3200, 200], "length": 0.4, "release": 0.01}]})",
        folder.Path());

    EXPECT_NEAR(Frequency(Excerpt(sound, 0.19, 0.21)), 800, 60);
}

TEST_F(PackedAudio, LoudLayersDoNotClipAndAnEchoRingsOut) {
    Source("sounds/hit.json", R"({"effects": ["bass +6", "reverb 50"], "voices": [
        {"wave": "square", "notes": [110, 220, 330], "length": 0.1, "gain": 20},
        {"wave": "pluck", "pitch": "C4", "length": 0.1},
        {"wave": "pinknoise", "length": 0.1, "effects": ["highpass 900"]}]})");
    Pack(options);

    RunTool({"sox", Output("media/audio/sounds/hit.ogg"), folder / "hit.f32"});
    const Waveform sound = Waveform::LoadRaw(folder / "hit.f32", 1);
    const double seconds = OutputJson("media/audio.json")["sounds/hit"]["seconds"].AsDouble();
    EXPECT_EQ(std::lround(seconds * kSampleRate), std::ssize(sound.Samples()));
    // The voices last only 0.1 seconds, so the rest is the echo, which must also end.
    EXPECT_THAT(seconds, testing::AllOf(testing::Gt(0.2), testing::Lt(2)));
    EXPECT_NEAR(sound.Peak(), -3, 1.5);
    EXPECT_LT(Excerpt(sound, seconds - 0.01, seconds).Peak(), -45);
}

TEST_F(PackedAudio, ASharpWaveAtTheHighestPeakStaysUnderItOnceEncoded) {
    // The coding rings on a square wave's edges, a decibel over the samples it is given.
    Source("sounds/buzz.json",
           R"({"peak": -1, "voices": [{"wave": "square", "pitch": 220, "length": 0.5}]})");
    Pack(options);

    RunTool({"sox", Output("media/audio/sounds/buzz.ogg"), folder / "buzz.f32"});
    const Waveform sound = Waveform::LoadRaw(folder / "buzz.f32", 1);
    EXPECT_LT(sound.Peak(), -1);
    EXPECT_GT(sound.Peak(), -2.5);
}

TEST_F(PackedAudio, ATuneLoopsOnItsBarLineWithItsTailAtTheStart) {
    // Half a second a beat, then one second; the last note sounds up to the bar line.
    const std::string tune = "X:1\nM:2/4\nL:1/4\nQ:1/4=120\nK:C\n%%MIDI program 48\nz C|[Q:1/4=60] E G|\n";
    const Waveform loop = RenderTune(tune, folder.Path());
    const Waveform once = RenderTune("% once\n" + tune, folder.Path());
    const Waveform softWithRest =
        RenderTune("X:1\nM:2/4\nL:1/4\nQ:1/4=120\nK:C\n%%MIDI program 73\n!pp! c e|g z|\n", folder.Path());

    EXPECT_NEAR(loop.Samples().size() / 2.0 / kSampleRate, 3, 0.002);
    EXPECT_GT(Excerpt(loop, 0, 0.1).Loudness(), loop.Loudness() - 10) << "the opening rest holds the tail";
    EXPECT_GT(once.Samples().size(), loop.Samples().size());
    EXPECT_LT(Excerpt(once, 0, 0.1).Loudness(), -80);
    // Four beats of half a second in two channels, to the sample: the closing rest counts in full
    // and no tail is added.
    EXPECT_EQ(softWithRest.Samples().size(), 2u * kSampleRate * 2);
    EXPECT_NEAR(softWithRest.Loudness(), loop.Loudness(), 0.5);
}

} // namespace
} // namespace varelon
