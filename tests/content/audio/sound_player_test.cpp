/*
 * Checks which sound requests become voices and at what level. Requests arrive as immediate
 * messages, and the level follows from the sound's own level, the volume option, the on switch and
 * ads. The last test concerns sound groups: it listens to the messages they queue instead of the
 * voices.
 */
#include "content/audio/audio_players_test.h"
#include "content/audio/sound_group.h"
#include "platform/library/text/strings.h"

namespace varelon {
namespace {

using enum MessageID;
using testing::ElementsAre;

class SoundPlayerTest : public AudioPlayersTest {
public:
    static std::string Sound(std::string_view name) {
        return GuidOf<SoundEffectData>(name);
    }
};

TEST_F(SoundPlayerTest, ASoundRestartsOnlyAfterHalfItsClipUnlessItMayOverlap) {
    GetReady();
    // One voice comes of these four requests: the second is the same sound in capitals, and the
    // last two name nothing that can be played.
    for (const std::string& guid :
         {Sound("Chime"), ToUpper(Sound("Chime")), Sound("Broken"), std::string("?")}) {
        Send<PlaySFX>(guid);
    }
    StepSeconds(0.45);
    Send<PlaySFX>(Sound("Chime"));
    EXPECT_TRUE(Hears(Heard("jingle", 0.8f)));

    // Half of the clip lies between 0.45 and 0.55 seconds, so the request before this step is
    // refused and the one after it adds a second voice. Pop may overlap, so both of its requests
    // sound at once.
    StepSeconds(0.1);
    Send<PlaySFX>(ToUpper(Sound("Chime")));
    Send<PlaySFX>(Sound("Pop"));
    Send<PlaySFX>(Sound("Pop"));
    EXPECT_TRUE(Hears(Heard("jingle", 0.8f), Heard("jingle", 0.8f), Heard("calm", 1), Heard("calm", 1)));
}

TEST_F(SoundPlayerTest, EveryEarlyRequestPlaysOnceItIsReady) {
    Send<PlaySFX>(Sound("Pop"));
    Send<PlaySFX>(Sound("Chime"));
    // A second passes without a voice, but both requests are kept and later start in the order in
    // which they came.
    StepSeconds(1);
    EXPECT_TRUE(Hears());

    GetReady();
    EXPECT_TRUE(Hears(Heard("calm", 1), Heard("jingle", 0.8f)));
}

TEST_F(SoundPlayerTest, TheVolumeIsClampedAndCountsTwice) {
    GetReady();
    // The volume enters squared: 0.5 × 0.5 × 0.8 = 0.2. Out of range, 1.5 counts as 1 and gives
    // 0.8, and -0.2 counts as 0.
    for (const auto& [volume, level] : {std::pair(0.5f, 0.2f), {1.5f, 0.8f}, {-0.2f, 0.0f}}) {
        Send<SetSFXVolume>(volume);
        Send<PlaySFX>(Sound("Chime"));
        EXPECT_TRUE(Hears(Heard("jingle", level))) << volume;
        // Outlasts the clip, so that the next pass is not refused as a restart and finds a single
        // voice.
        StepSeconds(1.1);
    }
}

TEST_F(SoundPlayerTest, IsSilentWhileSwitchedOffOrDuringAnAd) {
    LaunchPlayers([](Scene&) {
        SaveManager::Save("sfx_volume", 0.5f, "UserPrefs");
        SaveManager::Save("sfx_on", false, "UserPrefs");
    });
    GetReady();
    Send<PlaySFX>(Sound("Pop"));
    // Switching off silences a sound but does not stop it from starting. The voice runs at level
    // 0, and switching on brings it back at 0.5 × 0.5 = 0.25.
    EXPECT_TRUE(Get<SoundPlayer>().IsPlaying(Sound("Pop")));
    EXPECT_TRUE(Hears(Heard("calm", 0)));

    Send<SetSFXOn>(true);
    EXPECT_TRUE(Hears(Heard("calm", 0.25f)));

    Send<AdBegan>(false);
    EXPECT_TRUE(Hears(Heard("calm", 0)));
    Send<AdComplete>(false);
    EXPECT_TRUE(Hears(Heard("calm", 0.25f)));

    Send<AdBegan>(true);
    engine->SetPaused(true);
    EXPECT_TRUE(Hears(Heard("calm", 0)));
    // Resuming the engine ends the silence of the ad even without an AdComplete.
    engine->SetPaused(false);
    EXPECT_TRUE(Hears(Heard("calm", 0.25f)));
}

TEST_F(SoundPlayerTest, AGroupQueuesAllOneOrTheChosenOfItsSounds) {
    using namespace SoundGroupExtensions;
    using enum SoundGroup::PlaybackMode;
    std::vector<std::string> asked;
    MessageCenter::AddListener<PlaySFX>(owner, [&](const std::string& guid) { asked.push_back(guid); });
    // The list has to be empty before the step, which shows that groups queue their messages
    // instead of delivering them at once. The exchange clears it for the next round.
    const auto flush = [&] {
        EXPECT_TRUE(asked.empty());
        Step();
        return std::exchange(asked, {});
    };

    const SoundGroup all({"a", "b", "c"}, AllSounds);
    PlaySoundGroup(all);
    PlaySoundGroup(SoundGroup("d"));
    PlaySoundGroup(SoundGroup({}, RandomSound));
    EXPECT_THAT(flush(), ElementsAre("a", "b", "c", "d"));

    // The indices act as a set: the repeated 2 counts once, 9 is out of range and skipped, and the
    // sounds come in the group's order, "a" before "c".
    PlaySelectSounds(all, {2, 0, 2, 9});
    PlaySelectSounds(all, {});
    EXPECT_THAT(flush(), ElementsAre("a", "c"));

    const SoundGroup any({"a", "b", "c"}, RandomSound);
    // With three equally likely sounds, 40 draws miss one of them less than once in a million
    // runs.
    for (int i = 0; i < 40; ++i) {
        PlaySoundGroup(any);
    }
    const auto picked = flush();
    EXPECT_EQ(picked.size(), 40u);
    EXPECT_THAT(std::set(picked.begin(), picked.end()), ElementsAre("a", "b", "c"));
    EXPECT_EQ(any.ToString(), "SoundGroup RandomSound: [a,b,c]");
}

} // namespace
} // namespace varelon
