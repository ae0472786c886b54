/*
 * Checks which track the messages select and how voices fade from one to the next, as seen in the
 * mixer. A test typically gets the players ready with Calm playing, sends messages and then moves
 * time on by seconds or by one exact frame. During a fade two voices exist, the outgoing one
 * first, so the order of the matchers matters.
 */
#include "content/audio/audio_players_test.h"
#include "content/audio/music_on_load.h"

namespace varelon {
namespace {

using enum MessageID;

class MusicPlayerTest : public AudioPlayersTest {
public:
    static std::string Track(std::string_view name) {
        return GuidOf<MusicData>(name);
    }

    void StartWithCalm() {
        GetReady();
        Send<SetBGM>(Track("Calm"));
        Step();
    }
};

TEST_F(MusicPlayerTest, CrossFadesInAQuarterOfASecond) {
    StartWithCalm();
    EXPECT_TRUE(Hears(Heard("calm", 1)));

    Send<SetBGM>(Track("Battle"));
    EXPECT_TRUE(Hears(Heard("calm", 1), Heard("battle", 0)));
    // This is a quarter of the 0.25 second fade. The levels fit the smooth curve 3t² - 2t³, which
    // is 0.156 at t = 0.25: calm falls to 1 - 0.156 = 0.844 and battle rises to 0.156 × 0.8 =
    // 0.125.
    engine->Step(0.0625);
    EXPECT_TRUE(Hears(Heard("calm", 0.844f), Heard("battle", 0.125f)));

    StepSeconds(3);
    EXPECT_TRUE(Hears(Heard("battle", 0.8f)));
    EXPECT_EQ(MusicPlayer::CurrentMusic(), Track("Battle"));
    EXPECT_EQ(log.Count("Setting BGM: Battle"), 1);
}

TEST_F(MusicPlayerTest, IgnoresTheCurrentTrackAndOnesThatItLacks) {
    StartWithCalm();

    for (const std::string& guid : {Track("Calm"), Track("Broken"), std::string("unknown"), std::string()}) {
        Send<SetBGM>(guid);
        EXPECT_TRUE(Hears(Heard("calm", 1))) << guid;
        EXPECT_EQ(MusicPlayer::CurrentMusic(), Track("Calm"));
    }
}

TEST_F(MusicPlayerTest, OfEarlyRequestsTheFirstThatNamesATrackWins) {
    // An unknown GUID must not use up the place of the first request. Battle, asked for by the
    // node, comes next and wins over the later Calm and over the queued Jingle.
    Send<SetBGM>(std::string("unknown"));
    AddNode().Add<MusicOnLoad>(Track("Battle"));
    Step();
    Send<SetBGM>(Track("Calm"));
    Send<EnqueueBGM>(Track("Jingle"));
    EXPECT_TRUE(Hears());

    GetReady();
    Step(2);
    EXPECT_TRUE(Hears(Heard("battle", 1)));
}

TEST_F(MusicPlayerTest, AChangeDuringAFadeLeavesOnlyTheLastTrack) {
    StartWithCalm();
    Send<SetBGM>(Track("Boss"));
    // Each new request arrives 0.1 seconds into a 0.25 second fade, so the earlier fades are
    // unfinished when the next one begins.
    StepSeconds(0.1);
    Send<SetBGM>(Track("Jingle"));
    StepSeconds(0.1);
    Send<SetBGM>(Track("Battle"));

    StepSeconds(0.3);
    EXPECT_TRUE(Hears(Heard("battle", 0.8f)));
}

TEST_F(MusicPlayerTest, AStingerLeadsIntoItsTrackAndIsCutShort) {
    StartWithCalm();
    Send<SetBGM>(Track("Boss"));
    // Half of the fade has passed: calm is at 0.5 and the stinger at half of its 0.8.
    engine->Step(0.125);
    EXPECT_TRUE(Hears(Heard("calm", 0.5f), Heard("sting", 0.4f)));

    StepSeconds(2);
    EXPECT_TRUE(Hears(Heard("sting", 0.8f)));
    StepSeconds(0.25);
    // The stinger hands over with a fade of its own, so both voices exist for a moment before
    // battle is left alone.
    EXPECT_EQ(AudioMixer::Current().Voices().size(), 2u);
    StepSeconds(0.25);
    EXPECT_TRUE(Hears(Heard("battle", 0.8f)));
}

TEST_F(MusicPlayerTest, AQueuedTrackGivesWayAgainWhenItEndsAndNotWhenAnAdPausesIt) {
    StartWithCalm();
    Send<EnqueueBGM>(Track("Jingle"));
    StepSeconds(0.5);

    Send<AdBegan>(true);
    // The jingle would end within these five seconds if the ad did not hold it. By the check below
    // it has played for about 0.8 seconds, while calm waits as a voice at level 0.
    StepSeconds(5);
    Send<AdComplete>(true);
    StepSeconds(0.3);
    EXPECT_TRUE(Hears(Heard("calm", 0), Heard("jingle", 1)));

    StepSeconds(0.6);
    EXPECT_TRUE(Hears(Heard("calm", 1)));
    EXPECT_EQ(MusicPlayer::CurrentMusic(), Track("Calm"));
}

TEST_F(MusicPlayerTest, AnAdHoldsTracksAndFadesUntilItEndsOrTheMusicChanges) {
    const auto paused = [](bool is) { return testing::Field(&Voice::paused, is); };
    StartWithCalm();
    Send<SetBGM>(Track("Battle"));
    engine->Step(0.125);

    Send<AdBegan>(false);
    // A second is four times the length of the fade, yet the levels are still those of its middle,
    // so the ad holds the fade as well as the tracks.
    StepSeconds(1);
    EXPECT_TRUE(Hears(Heard("calm", 0.5f), Heard("battle", 0.4f)));
    EXPECT_TRUE(Hears(paused(true), paused(true)));

    // A change of music lifts the pause even though no AdComplete was sent.
    Send<SetBGM>(Track("Jingle"));
    EXPECT_TRUE(Hears(paused(false), paused(false)));
    StepSeconds(0.3);
    EXPECT_TRUE(Hears(Heard("jingle", 1)));
}

TEST_F(MusicPlayerTest, FollowsTheSavedOptionsAndThenTheBus) {
    LaunchPlayers([](Scene&) {
        // The options are saved before the players are installed. The message to switch the music
        // on then reveals the saved volume of 0.5.
        SaveManager::Save("music_volume", 0.5f, "UserPrefs");
        SaveManager::Save("music_on", false, "UserPrefs");
    });
    StartWithCalm();
    EXPECT_TRUE(Hears(Heard("calm", 0)));

    Send<SetMusicOn>(true);
    EXPECT_TRUE(Hears(Heard("calm", 0.5f)));

    // Battle's own level of 0.8 times 0.5 gives 0.4, and 7 is clamped to 1. The comparison is
    // exact, so a fade has to land on its target and not merely near it.
    for (const auto& [volume, track, level] : {std::tuple(0.5f, "Battle", 0.4f), {7.0f, "Calm", 1.0f}}) {
        Send<SetMusicVolume>(volume);
        Send<SetBGM>(Track(track));
        StepSeconds(0.3);
        EXPECT_TRUE(Hears(testing::Property(&Voice::Level, testing::FloatEq(level))));
    }
}

TEST_F(MusicPlayerTest, BoardMusicSwitchesAtOnceWhenTheLevelIsKnown) {
    struct Levels final : IBoardMusicSource {
        std::optional<std::string> GetRandomBoardMusic(const std::string& levelGuid) override {
            return levelGuid == "level" ? std::optional(Track("Battle")) : std::nullopt;
        }
    };
    StartWithCalm();
    // No source is bound in this run, so the message must change nothing.
    Send<PlayBoardBGM>(std::string("level"));
    EXPECT_TRUE(Hears(Heard("calm", 1)));

    LaunchPlayers([](Scene& scene) { scene.Services().Bind<Levels>().As<IBoardMusicSource>(); });
    StartWithCalm();
    Send<PlayBoardBGM>(std::string("another level"));
    EXPECT_TRUE(Hears(Heard("calm", 1)));
    Send<PlayBoardBGM>(std::string("level"));
    // There is no step after the message, so the old track has to be gone without a fade.
    EXPECT_TRUE(Hears(Heard("battle", 0.8f)));
}

TEST_F(MusicPlayerTest, ReleasesItsTracksWhenDestroyed) {
    StartWithCalm();
    Get<MusicPlayer>().GetNode().Destroy();
    Step();

    EXPECT_TRUE(Hears());
    // The loader outlives the player, so the player must give its references back when it is
    // destroyed.
    EXPECT_FALSE(Get<AssetLoader<MusicData>>().IsLoaded(Track("Calm")));
}

} // namespace
} // namespace varelon
