/*
 * Checks how audio sources play, hold, loop and end, and how clips are decoded and kept. Some
 * tests open no device and follow the mixer's voices in virtual time. Others play into a file,
 * whose growth and loudness show what was really heard. Clips get their lengths from a small
 * catalogue, and a test that needs sound encodes the file itself first.
 */
#include "platform/audio/audio_library.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/media_test.h"
#include "platform/engine/clock.h"

namespace varelon {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class AudioSourceTest : public MediaTest {
public:
    AudioSourceTest() {
        // The catalogue alone is enough for tests that only follow time; no audio file exists
        // until Make or Encode writes one.
        WriteFileAtomically(folder / "media/audio.json",
                            R"({"sounds/beep": {"seconds": 0.5}, "music/tune": {"seconds": 10}})");
    }

    /// A mono tone at half of full scale.
    std::filesystem::path Make(const AudioClipRef& clip, int rate = kSampleRate) {
        return Encode("audio/" + clip.Name() + ".ogg",
                      fmt::format("-f lavfi -i 'aevalsrc=0.5*sin(2*PI*440*t):s={}:d={}' -c:a libvorbis", rate,
                                  clip.Length()));
    }

    static std::vector<float> Levels() {
        std::vector<float> levels;
        for (const Voice& voice : AudioMixer::Current().Voices()) {
            levels.push_back(voice.Level());
        }
        return levels;
    }

    const AudioClipRef beep{"sounds/beep"};
    const AudioClipRef tune{"music/tune"};
    AudioSource& source = AddNode().Add<AudioSource>();
};

TEST_F(AudioSourceTest, WithNoDeviceAClipStillLastsItsLengthInRealTime) {
    // A driver that does not exist makes the opening fail, after which the mixer must go on
    // without a device.
    OpenDevice("no such driver");
    EXPECT_EQ(log.Count("runs silent"), 1);
    // Sounds must run on even while the game's time stands still.
    Clock::SetTimeScale(0);

    source.clip = beep;
    source.Play();
    // The beep lasts 0.5 seconds, so it still plays after 0.45 and has ended after 0.55.
    StepSeconds(0.45);
    EXPECT_TRUE(source.IsPlaying());
    StepSeconds(0.1);
    EXPECT_FALSE(source.IsPlaying());

    source.loop = true;
    source.Play();
    // Playing again must replace the voice, not add a second one to the list of levels.
    source.Play();
    StepSeconds(3);
    EXPECT_THAT(Levels(), ElementsAre(1));
}

TEST_F(AudioSourceTest, HoldsWhileItOrTheApplicationIsPaused) {
    source.clip = beep;
    source.Play();
    // This leaves 0.2 seconds of the beep. Neither pause below may use them up, and the last 0.3
    // seconds must.
    StepSeconds(0.3);

    source.Pause();
    StepSeconds(1);
    EXPECT_TRUE(source.IsPaused());
    EXPECT_FALSE(source.IsPlaying());

    source.Resume();
    engine->SetPaused(true);
    StepSeconds(1);
    // A paused application does not change what the source reports, unlike a pause of the source
    // itself.
    EXPECT_TRUE(source.IsPlaying());

    engine->SetPaused(false);
    StepSeconds(0.3);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapFollowTheVolumeAndEndWithTheSource) {
    source.PlayOneShot(beep);
    source.PlayOneShot(tune, 0.5f);
    // The volume also reaches one-shots already started: 1 * 0.5 gives 0.5, and 0.5 * 0.5 gives
    // 0.25.
    source.SetVolume(0.5f);
    EXPECT_THAT(Levels(), ElementsAre(0.5f, 0.25f));

    StepSeconds(0.6);
    EXPECT_THAT(Levels(), ElementsAre(0.25f));

    source.GetNode().Destroy();
    Step();
    EXPECT_THAT(Levels(), IsEmpty());
}

TEST_F(AudioSourceTest, TheDevicePlaysAtTheLevelAskedAndFallsSilent) {
    Make(beep);
    OpenDevice();
    source.clip = beep;
    source.loop = true;
    source.Play();
    // Listen only waits for the recording to grow and does not drive the engine, so the steps must
    // come first.
    Step(2);
    const float full = Listen();
    EXPECT_NEAR(full, 0.35, 0.03);

    source.SetVolume(0.5f);
    Step();
    EXPECT_NEAR(Listen(), full / 2, 0.02);

    engine->SetPaused(true);
    EXPECT_FALSE(Records());
    engine->SetPaused(false);
    EXPECT_NEAR(Listen(), full / 2, 0.02);

    source.Stop();
    Step();
    // The device goes on recording silence after a stop; otherwise Listen would wait without end.
    EXPECT_EQ(Listen(), 0);
}

TEST_F(AudioSourceTest, AfterAPauseALoopTakesUpWhereItHeldAndGoesRound) {
    // Sounding for its first second only.
    Encode("audio/music/tune.ogg",
           R"(-f lavfi -i 'aevalsrc=if(lt(t\,1)\,0.5*sin(2*PI*440*t)\,0):s=44100:d=10' -c:a libvorbis)");
    OpenDevice();
    source.clip = tune;
    source.loop = true;
    source.Play();
    Step(2);
    EXPECT_GT(Listen(), 0.3);

    // Virtual time brings the loop to about 8.5 seconds, far ahead of what the device has played.
    // After the pause the device must take up there, in the silent part.
    StepSeconds(8.5);
    engine->SetPaused(true);
    EXPECT_FALSE(Records());
    engine->SetPaused(false);
    EXPECT_LT(Listen(), 0.02);

    // This wait is in real time and carries the device past the clip's end at 10 seconds, into the
    // tone at its start.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_GT(Listen(), 0.3);
}

TEST_F(AudioSourceTest, TheDeviceTakesAnyNumberOfSoundsAtOnce) {
    Make(beep);
    OpenDevice();
    for (int i = 0; i < 40; ++i) {
        // Only the last of the forty can be heard, so any sound at all proves that it was not
        // dropped.
        source.PlayOneShot(beep, i == 39 ? 1 : 0);
    }
    Step(2);
    EXPECT_GT(Listen(), 0.3);
}

TEST_F(AudioSourceTest, DecodingKeepsTheExactLengthSoThatLoopsHaveNoSeam) {
    // The beep is encoded at another rate, so its length must also survive the conversion to the
    // mixer's rate.
    for (const auto& [clip, rate] : {std::pair(beep, 22050), std::pair(tune, kSampleRate)}) {
        const Task<Samples> decoded = DecodeSamples(Make(clip, rate));
        Step();
        EXPECT_EQ(decoded.Result()->size(), std::lround(clip.Length() * kSampleRate * kAudioChannels))
            << rate;
    }
}

TEST_F(AudioSourceTest, ShortSoundsStayDecodedAndTunesDoNot) {
    OpenDevice("dummy");
    const auto decode = [this](const AudioClipRef& clip) {
        Make(clip);
        const Task<Samples> decoded = AudioLibrary::Current().SamplesOf(clip.Name());
        Step();
        // The weak pointer outlives the task, so it expires unless the library itself holds on to
        // the samples.
        return std::weak_ptr(decoded.Result());
    };

    EXPECT_FALSE(decode(beep).expired());
    EXPECT_TRUE(decode(tune).expired());
}

TEST_F(AudioSourceTest, AnUnknownOrDamagedClipIsLoggedOnceAndHoldsNothingUp) {
    OpenDevice("dummy");
    // The file opens with the right four letters, so the damage shows only when decoding is tried.
    WriteFileAtomically(folder / "media/audio/sounds/beep.ogg", "OggS, and then nothing of use");

    for (const AudioClipRef& clip : {beep, AudioClipRef("sounds/unknown")}) {
        source.clip = clip;
        for (int play = 0; play < 2; ++play) {
            source.Play();
            StepSeconds(0.6);
            EXPECT_FALSE(source.IsPlaying());
        }
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(clip.Name())));
    }
}

} // namespace
} // namespace varelon
