/*
 * Tests the stage's videos with real clips of known length: groups that play one or all of their
 * players, loaders that prepare clips, animations chosen by special, and elements that follow the
 * camera. Clips last whole seconds and time is stepped to just before and just after an expected
 * end. What the videos announce is collected as letters: B and C for a playing that begins and
 * completes, P and D for the loading panel shown and dismissed. Heard steps once to deliver queued
 * messages, then returns and clears the letters in the order they came.
 */
#include "board_view/stage/playfield_layout.h"
#include "board_view/stage/video_playback.h"
#include "core/messages/message_center.h"
#include "platform/audio/media_test.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/node.h"
#include "platform/render/camera.h"
#include "platform/video/video_player.h"
#include "platform/widgets/ui_rect.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using testing::ElementsAre;

/// Clips of whole seconds, made for each test, and what the stage's videos say on the bus.
class StageVideoTest : public MediaTest {
public:
    StageVideoTest() {
        MessageCenter::Initialize();
        MessageCenter::AddListener<MessageID::PlayfieldAnimationBegan>(owner, [this] { heard += "B"; });
        MessageCenter::AddListener<MessageID::PlayfieldAnimationComplete>(owner, [this] { heard += "C"; });
        MessageCenter::AddListener<MessageID::PresentLoadingPanel>(owner, [this] { heard += "P"; });
        MessageCenter::AddListener<MessageID::DismissLoadingPanel>(owner, [this] { heard += "D"; });
    }

    VideoClipRef Clip(int seconds) {
        const std::string name = fmt::format("black{}", seconds);
        // A clip is encoded on first use and then shared by name, so two players of 2 seconds in
        // one test both use black2.
        if (!std::filesystem::exists(folder / "media/video" / (name + ".webm"))) {
            Encode("video/" + name + ".webm",
                   fmt::format("-f lavfi -i color=black:s=16x16:r=10:d={} -c:v libvpx-vp9 -deadline realtime",
                               seconds));
        }
        return VideoClipRef(name);
    }

    VideoPlayer& Player(int seconds) {
        auto& player = AddNode(fmt::format("Player{}", seconds)).Add<VideoPlayer>();
        player.SetClip(Clip(seconds));
        return player;
    }

    /// A player whose clip its loader brings; none for a clip that the loader cannot have.
    VideoLoader& LoadedPlayer(std::optional<int> seconds) {
        Node& node = AddNode("Loaded");
        auto& player = node.Add<VideoPlayer>();
        auto clip = std::make_shared<VideoData>();
        // Without a number the data stays without a clip, which is how a test gets a loader that
        // must fail.
        if (seconds) clip->SetData(Clip(*seconds));
        return node.Add<VideoLoader>(nullptr, nullptr, player, std::string(), clip);
    }

    static VideoGroup Group(std::vector<VideoPlayer*> players,
                            VideoGroup::PlaybackMode mode = VideoGroup::PlaybackMode::AllVideos) {
        VideoGroup group{.playbackMode = mode};
        for (auto* player : players)
            group.videoPlayers.emplace_back(*player);
        return group;
    }

    std::string Heard() {
        Step();
        return std::exchange(heard, "");
    }

    std::string heard;
};

TEST_F(StageVideoTest, AllVideosPlayTogetherAndTheLongestSaysWhenTheyEnd) {
    std::vector<VideoPlayer*> players = {&Player(2), &Player(5), &Player(3), &Player(7)};
    auto& renderer = AddNode().Add<VideoRenderer>(Group(players), false);
    Step();

    // The result lists the places where the longest length so far grew: 2, then 5, then 7 seconds.
    // The 3-second clip at index 2 plays as well but is not listed, being shorter than the 5
    // before it.
    EXPECT_THAT(renderer.PlayVideo(), ElementsAre(0, 1, 3));
    for (const auto* player : players)
        EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(Heard(), "B");
    // The first clips end at 2, 3 and 5 seconds without a word. At 6.8 the 7-second clip still
    // runs, and 0.3 more takes it past its end.
    StepSeconds(6.8);
    EXPECT_EQ(Heard(), "");
    StepSeconds(0.3);
    EXPECT_EQ(Heard(), "C");

    // An override is the length of the playing, whatever the clips'.
    renderer.PlayVideo(1.5f);
    EXPECT_EQ(Heard(), "B");
    // The end now falls at 1.5 seconds, between 1.4 and 1.6, although the shortest clip lasts 2.
    StepSeconds(1.4);
    EXPECT_EQ(Heard(), "");
    StepSeconds(0.2);
    EXPECT_EQ(Heard(), "C");
}

TEST_F(StageVideoTest, ARandomVideoOfOnePlaysThatOneAndAnEmptyGroupNothing) {
    VideoPlayer& only = Player(2);
    auto& random = AddNode().Add<VideoRenderer>(Group({&only}, VideoGroup::PlaybackMode::RandomVideo), false);
    auto& empty = AddNode().Add<VideoRenderer>(VideoGroup{}, false);
    Step();

    EXPECT_THAT(random.PlayVideo(), ElementsAre(0));
    EXPECT_TRUE(only.IsPlaying());
    EXPECT_EQ(Heard(), "B");
    StepSeconds(2.1);
    EXPECT_EQ(Heard(), "C");

    // With nothing to play there is no beginning, and so there must be no end later either.
    EXPECT_TRUE(empty.PlayVideo().empty());
    StepSeconds(1);
    EXPECT_EQ(Heard(), "");
}

TEST_F(StageVideoTest, StoppingEndsAPlayingOnceAndAnIdleStopSaysNothing) {
    VideoPlayer& player = Player(3);
    auto& renderer = AddNode().Add<VideoRenderer>(Group({&player}), false);
    Step();

    // Nothing is playing yet, so this stop has no playing to end and announces none.
    renderer.Stop();
    EXPECT_EQ(Heard(), "");

    renderer.PlayVideo();
    EXPECT_EQ(Heard(), "B");
    renderer.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(Heard(), "C");
    // Four seconds go past the point where the 3-second clip would have ended. A second C here
    // would mean that Stop had left the timed end pending.
    StepSeconds(4);
    EXPECT_EQ(Heard(), "");
}

TEST_F(StageVideoTest, ALoaderPreparesItsClipOrSaysItCouldNotAndCallsBackEitherWay) {
    VideoLoader& good = LoadedPlayer(2);
    VideoLoader& empty = LoadedPlayer(std::nullopt);
    Step();
    int calls = 0;
    good.Prewarm(Callback<>(owner, [&] { ++calls; }));
    empty.Prewarm(Callback<>(owner, [&] { ++calls; }));
    // The states are read only after both callbacks have come. An ASSERT is used because a loader
    // that has not answered has no final state to compare.
    ASSERT_TRUE(StepUntil([&] { return calls == 2; }));

    EXPECT_EQ(good.State(), VideoLoaderState::Ready);
    EXPECT_TRUE(good.Player().IsPrepared());
    EXPECT_EQ(empty.State(), VideoLoaderState::Error);
}

TEST_F(StageVideoTest, ARendererIsPreparedOnceEveryLoaderHasAnswered) {
    // The group holds only the players; each one's loader sits on the same node as its player.
    std::vector<VideoPlayer*> players = {&LoadedPlayer(2).Player(), &LoadedPlayer(3).Player()};
    auto& renderer = AddNode().Add<VideoRenderer>(Group(players), true);
    Step();

    int calls = 0;
    renderer.Prewarm(Callback<>(owner, [&] { ++calls; }));
    EXPECT_FALSE(renderer.IsPrepared());
    ASSERT_TRUE(StepUntil([&] { return renderer.IsPrepared(); }));
    // One more step would bring out a second callback, if each of the two loaders caused one.
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Heard(), "PD");

    // Prepared stays prepared, and answers at once without the loading panel.
    renderer.Prewarm(Callback<>(owner, [&] { ++calls; }));
    // No step lies between the call and this check, so the callback must have run inside Prewarm
    // itself.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Heard(), "");

    // With nothing to load, a group is as ready as it will be.
    auto& bare = AddNode().Add<VideoRenderer>(Group({&Player(2)}), true);
    Step();
    bare.Prewarm(Callback<>(owner, [&] { ++calls; }));
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(bare.IsPrepared());
    EXPECT_EQ(Heard(), "");
}

TEST_F(StageVideoTest, AnAnimationIsFoundByItsSpecialOrPairAndPlaysItsVideo) {
    auto& rows = AddNode().Add<VideoRenderer>(Group({&Player(2)}), false);
    VideoPlayer& pairClip = Player(3);
    auto& pairs = AddNode().Add<VideoRenderer>(Group({&pairClip}), false);
    Node& fade = AddNode("Fade");
    using Data = PlayfieldAnimation::AnimationData;
    // Entries are found by index, so their order matters to the cases below. Only the first and
    // last have a video to play.
    auto& stage = AddNode().Add<PlayfieldAnimation>(
        std::vector<Data>{
            {.tileTypeA = TileType::RowClear, .animationState = "Row", .videoPlayer = rows},
            {.tileTypeA = TileType::ColumnClear, .animationState = "Column"},
            {.tileTypeA = TileType::BoxClear | TileType::ColumnClear, .animationState = "Wide"},
            {.tileTypeA = TileType::RowClear,
             .tileTypeB = TileType::BoxClear,
             .animationState = "Pair",
             .videoPlayer = pairs},
        },
        &fade);
    Step();
    EXPECT_TRUE(stage.PrewarmIsDone());
    EXPECT_FALSE(fade.IsActive());

    struct Case {
        const char* name;
        TileType type;
        int found;
    };
    // ColumnClear | Multiplier shares a bit with entries 1 and 2, and the larger combined value at
    // 2 wins. RowClear | BoxClear overlaps entries 0 and 2 too, but the entry that names exactly
    // this pair comes first.
    const Case cases[] = {
        {"its own special", TileType::RowClear, 0},
        {"the largest entry that shares a bit", TileType::ColumnClear | TileType::Multiplier, 2},
        {"a pair of specials", TileType::RowClear | TileType::BoxClear, 3},
        {"nothing that fits", TileType::ColorClear, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stage.FindAnimationForType(c.type), c.found) << c.name;

    // The fade-out is started first to show that activating an animation switches its node off
    // again.
    stage.PlayFadeoutAnimation();
    stage.ActivateAnimation(TileType::RowClear | TileType::BoxClear);
    EXPECT_TRUE(pairClip.IsPlaying());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(Heard(), "B");
    StepSeconds(3.1);
    EXPECT_EQ(Heard(), "C");
}

TEST_F(StageVideoTest, StageElementsFollowTheBoardCamera) {
    Screen::SetMetrics({.size = {1080, 2340}});
    Node& eye = AddNode("Camera");
    // The x and y are carried over to the banner, while the camera's z of -5 is not.
    eye.SetPosition({4, 8, -5});
    auto& camera = eye.Add<Camera>(8.f);

    Node& banner = AddNode("Aligned");
    UiRect::Of(banner);
    banner.Add<PlayfieldAlignment>();
    Node& wide = AddNode("Scaled");
    auto& scale = wide.Add<PlayfieldScale>();
    Step();
    MessageCenter::QueueMessage<MessageID::GameCameraUpdated>(Handle<Camera>(camera));
    Step();

    // The banner is centred on the camera's x and stands 8 above its y: 8 + 8 = 16.
    EXPECT_EQ(banner.Position(), Vec3(4, 16, 0));
    EXPECT_FLOAT_EQ(banner.Scale().x, 8.f / 5);
    // The width is given before scaling. 10 * 1080 / 2340 is about 4.62, and times the scale of
    // 1.6 that is about 7.38, the width of a view 16 high on this screen.
    EXPECT_FLOAT_EQ(UiRect::Of(banner).Size().x, 10 * 1080.f / 2340);

    struct Case {
        const char* name;
        Vec2 screen;
        bool avoidShrinking;
        float scale;
    };
    // The scale is the screen's aspect divided by 0.5625. The phone gives about 0.46 / 0.5625 =
    // 0.82, which is held at 1 when shrinking is avoided; the tablet gives 0.75 / 0.5625 = 1.33.
    const Case cases[] = {
        {"a narrow phone keeps its size", {1080, 2340}, true, 1},
        {"unless told to follow it", {1080, 2340}, false, (1080.f / 2340) / 0.5625f},
        {"a tablet grows it", {1536, 2048}, true, 0.75f / 0.5625f},
    };
    for (const auto& c : cases) {
        Screen::SetMetrics({.size = c.screen});
        scale.avoidShrinkingAspect = c.avoidShrinking;
        // The camera message is sent again in each case, so that the scale is worked out anew from
        // the changed screen and flag.
        MessageCenter::QueueMessage<MessageID::GameCameraUpdated>(Handle<Camera>(camera));
        Step();
        EXPECT_FLOAT_EQ(wide.Scale().x, c.scale) << c.name;
    }
}

} // namespace
} // namespace varelon
