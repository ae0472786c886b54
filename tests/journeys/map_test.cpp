/*
 * Plays a new player's first visit to the level map and checks the road of levels, the header's
 * counters and the ways into a level. The fixture brings a new game to the map, with the first
 * level left unwon and one heart of five spent, and the expected values in the tests rest on that
 * state. A test then reads the map's nodes and texts or taps its controls, and waits wherever a
 * panel, scene or message needs time. Where a tap may leave nothing to read on the screen, the
 * test counts messages from the MessageCenter instead.
 */
#include "backend/caches/record_handlers.h"
#include "board/grid/puzzle_grid.h"
#include "core/messages/message_center.h"
#include "flow/levels/puzzle_grid_loader.h"
#include "flow/loading/scene_loader.h"
#include "platform/engine/scene_manager.h"
#include "platform/library/encoding/digests.h"
#include "platform/library/encoding/hex.h"
#include "platform/widgets/pointer/hit_test.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "ui/map/main_screen_panel.h"
#include "ui/map/map_node.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>

namespace varelon {
namespace {

using namespace testing;

/// The GUIDs of the orchard's levels, "PuzzleBoard/Orchard0" and on.
constexpr const char* kOrchard[] = {"23c7dfd1a15fcdc3439fb8437ee8e63b", "5b0f6c1e2d7a4e98b3c1f0a9d8e7c6b5",
                                    "f05f99564e30691b893fa7b77ffe05a1", "a1260233b679f0d537b3b25ed7c8a52b",
                                    "5615ee0f72dbde0fd3a4cdd948711d02", "12d1c89c518b1fa3df191ae815c6d665",
                                    "43be2eca95f8b1ca1d90412010554a6a", "39307678dfd14024a5067e87d7e180f4",
                                    "d3ce489260bca1f7e5d47a48ac7277c9", "7288abf03e1732c617efe911c7634734",
                                    "144c850f31808fdbdbbd8bcce48b8f91", "69fb6df821d71f65b63337321c3428d9",
                                    "05c77149e9ceb366fe0c38b8b47fb768", "bc3878b7f4cf606aac46f5bc7b490c9f",
                                    "88630c5393e11d274b65379ccf98e8c7", "a6c861ef181b2de904eaf52637755ae4"};

// Goes by the active scene alone, so it is already true while the loading cover still lies over
// the map.
bool OnTheMap() {
    return SceneManager::Current().Active().Name() == SceneLoader::kMenuScene;
}

bool OnTheBoard() {
    return SceneManager::Current().Active().Name() == SceneLoader::kGridScene;
}

/// A new player, from the welcome through the age question and into the first level, and from there to the
/// map.
struct MapJourney : Test {
    // The driver is a member and so is running before this body starts. Each test has a fixture,
    // and with it a game, of its own.
    MapJourney() {
        OpenTheMap(game);
    }

    // Looked up at each call and not kept, since a journey may leave the map's scene and come back
    // to it.
    MainScreenPanel& Screen() {
        return game.Find("Map").Require<MainScreenPanel>();
    }

    GameDriver game;
};

TEST_F(MapJourney, ANewPlayerWhoLeavesTheFirstLevelFindsItOpenWithThePinOnItAndAHeartSpent) {
    EXPECT_FALSE(game.Find("Level1").Require<MapNode>().locked());
    EXPECT_TRUE(game.Find("Level2").Require<MapNode>().locked());
    // Level indices count from one, as the numbers in the node names do.
    EXPECT_EQ(Screen().CurrentLevelIndex(), 1);
    // A new player is started on the orchard's first level.
    EXPECT_TRUE(game.Find("Level1").Require<MapNode>().IsFocused()) << "the level just left";
    EXPECT_FALSE(game.Find("Level2").Require<MapNode>().IsFocused());
    // Starting the first level took one heart of the five, and leaving it unwon gave none back.
    EXPECT_EQ(game.TextOf("Hearts"), "4");
    // The half hour has been running since the heart was spent, so only the minutes are compared:
    // 29:59 and 29:00 both pass.
    EXPECT_THAT(game.TextOf("HeartTime"), StartsWith("29:")) << "the next heart comes in half an hour";
    EXPECT_FALSE(game.IsShown("LoadingPanel/Overlay/Cover"));
}

TEST_F(MapJourney, TheRoadHoldsEveryLevelOfTheOrchardInOrderWithItsTheme) {
    const std::vector<Handle<MapNode>>& nodes = Screen().Nodes();
    // The orchard is the start of a longer road, so more nodes than its sixteen are fine; fewer
    // would send the loop past the end.
    ASSERT_GE(nodes.size(), std::size(kOrchard));
    for (std::size_t i = 0; i < std::size(kOrchard); ++i) {
        const MapNode& node = *nodes[i];
        // The list counts from zero and the road from one: nodes[8] is "Level9", with index 9.
        EXPECT_EQ(node.GetNode().Name(), "Level" + std::to_string(i + 1));
        EXPECT_EQ(node.index(), static_cast<int>(i + 1));
        EXPECT_EQ(node.puzzleID(), kOrchard[i]);
        // A theme's ID is the MD5 of its asset path, written in hex.
        EXPECT_EQ(node.themeID(), ToHex(Md5(AsBytes("PuzzleArtTheme/Orchard"))));
    }
    EXPECT_EQ(game.TextOf("Level9"), "9");
}

TEST_F(MapJourney, TheRoadClimbsThroughTheThreeWorldsSixteenLevelsEachInOrderWithTheirThemes) {
    const std::vector<Handle<MapNode>>& nodes = Screen().Nodes();
    constexpr std::string_view kWorlds[] = {"Orchard", "Harbour", "Peak"};
    constexpr std::size_t kLevelsPerWorld = 16;
    // An exact count, three worlds of sixteen making 48, so that a stray node after the last world
    // fails too.
    ASSERT_EQ(nodes.size(), std::size(kWorlds) * kLevelsPerWorld);
    for (std::size_t world = 0; world < std::size(kWorlds); ++world) {
        for (std::size_t level = 0; level < kLevelsPerWorld; ++level) {
            // World 1 and level 3 give nodes[1 * 16 + 3], which is nodes[19], and that node must
            // hold the level named "Harbour3". Level names start again from 0 in each world.
            const MapNode& node = *nodes[world * kLevelsPerWorld + level];
            // Some early levels pin the GUIDs that saves hold, so the packed level says which is its own.
            EXPECT_EQ(node.puzzleID(), LevelGuid(fmt::format("{}{}", kWorlds[world], level)));
            EXPECT_EQ(node.themeID(), ToHex(Md5(AsBytes(fmt::format("PuzzleArtTheme/{}", kWorlds[world])))));
        }
    }
}

TEST_F(MapJourney, TheHeaderShowsThePlayerAndTheirGemsAndTheHeartsCounterOpensTheHeartsPanel) {
    // A device account has no profile name of its own: the player record's name stands in.
    const std::string name = game.Service<IPlayerHandler>().GetData().displayName;
    // Without this, an empty name would match an empty label in the next check.
    EXPECT_THAT(name, Not(IsEmpty()));
    EXPECT_EQ(game.TextOf("PlayerName"), name);
    EXPECT_EQ(game.TextOf("PlayerProvider"), "Device account");
    EXPECT_THAT(game.TextOf("Gems"), Not(IsEmpty()));

    game.Tap("HeartsButton");
    game.WaitFor("the hearts panel", [&] { return game.IsShown("HeartsPanel/Count"); });
    game.Wait(0.6);
    EXPECT_EQ(game.TextOf("HeartsPanel/Count"), "4/5");
    EXPECT_EQ(game.TextOf("HeartsPanel/Message"),
              "A heart comes back every half hour. Watch a video to get one now!");

    game.Tap("HeartsPanel/Close");
    game.WaitFor("the hearts panel to close", [&] { return !game.IsShown("HeartsPanel/Count"); });
    // The second opening shows that closing the panel leaves the counter's button working.
    game.Wait(0.6);
    game.Tap("HeartsButton");
    game.WaitFor("the hearts panel again", [&] { return game.IsShown("HeartsPanel/Count"); });
}

TEST_F(MapJourney, PlayStaysWhereItIsWhileTheLevelStartPanelsOffersComeAndGo) {
    // Gives the button's centre as text with one decimal, so that 360.04 and 360.0 count as one
    // place and a failure prints both positions.
    const auto play = [&] {
        const Vec2 at = ScreenCenterOf(game.Find("StageSelect/Play"));
        return fmt::format("({:.1f}, {:.1f})", at.x, at.y);
    };
    game.Find("Level1").Require<MapNode>().SelectNode();
    // While the charm is revealed, the video's offer waits.
    game.Wait(0.6);
    ASSERT_FALSE(game.IsShown("StageSelect/PlayWithAd"));
    // The place to hold to, read before the video's offer appears. Both later readings must equal
    // it, one with the offer there and one after the heart's offer has gone.
    const std::string revealing = play();

    game.WaitFor("the video's offer", [&] { return game.IsShown("StageSelect/PlayWithAd"); });
    ASSERT_TRUE(game.IsShown("StageSelect/HeartForAd")) << "the first level took a heart";
    EXPECT_EQ(play(), revealing);

    // With every heart back, the heart's offer goes.
    game.Service<IPlayerHeartHandler>().RestoreHeart();
    // The player had four hearts of five, so the one restored fills them.
    game.WaitFor("the heart's offer to go", [&] { return !game.IsShown("StageSelect/HeartForAd"); });
    EXPECT_EQ(play(), revealing);
}

TEST_F(MapJourney, ALockedLevelRefusesAndTheFocusButtonShowsThePlayersLevel) {
    int selected = 0;
    Owner listener;
    MessageCenter::AddListener<MessageID::MapNodeSelected>(listener, [&] { ++selected; });
    int stagePresented = 0;
    MessageCenter::AddListener<MessageID::ScreenPresented>(
        listener, [&](PanelType type) { stagePresented += type == PanelType::StageSelect ? 1 : 0; });

    game.Tap("Level2");
    // A selection could be announced a moment after the tap, so a count of zero means something
    // only after this wait.
    game.Wait(0.2);
    EXPECT_EQ(selected, 0);

    game.Tap("FocusLevel");
    game.Wait(0.2);
    // The count runs over both taps, so one means that the locked level added nothing and the
    // focus button added a single selection.
    EXPECT_EQ(selected, 1);
    // The player's own level opens the level-start panel over the map.
    game.WaitFor("the level-start panel", [&] { return stagePresented > 0; });
    EXPECT_EQ(game.log.Count("The map has no level-start panel"), 0);
}

TEST_F(MapJourney, ALevelThatCannotBeFoundIsLoggedAndLeadsBackToTheMap) {
    game.Service<PuzzleGridLoader>().LoadPuzzleImmediate("00000000000000000000000000000000", true);
    // The journey starts on the map, so OnTheMap() alone would be true at once. The logged failure
    // shows that the load was tried first.
    game.WaitFor(
        "the way back to the map", [&] { return game.log.Count("could not be loaded") > 0 && OnTheMap(); },
        30);
    EXPECT_THAT(game.log.TakeErrors(), Contains(HasSubstr("back to the map")));
    // The map is the active scene before its cover has gone, and the next load should start from a
    // map that has settled.
    game.WaitFor("the map's buttons", [&] { return !game.IsShown("LoadingPanel/Overlay/Cover"); });

    // Without a level the board scene is the developers' own view.
    int debugViews = 0;
    Owner listener;
    // Adds one when the view is switched on and nothing when it is switched off.
    MessageCenter::AddListener<MessageID::ToggleDebugView>(listener, [&](bool on) { debugViews += on; });
    game.Service<PuzzleGridLoader>().LoadPuzzleImmediate(" ", false);
    game.WaitFor("the board scene", [&] { return OnTheBoard() && debugViews == 1; }, 20);
    EXPECT_FALSE(game.Service<PuzzleGrid>().HasPuzzleBoardData());
}

} // namespace
} // namespace varelon
