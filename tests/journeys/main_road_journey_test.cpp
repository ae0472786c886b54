#include "backend/caches/record_handlers.h"
#include "board/goals/puzzle_goal_keeper.h"
#include "core/messages/message_center.h"
#include "flow/hearts/player_heart_tracker.h"
#include "flow/loading/scene_loader.h"
#include "journeys/store_lock.h"
#include "platform/engine/scene_manager.h"
#include "scenes/board/board_scene.h"
#include "support/game/board_player.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "support/game/rewards_walk.h"
#include "ui/map/main_screen_panel.h"
#include "ui/map/map_node.h"
#include "ui/menu/main_menu.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;
using State = PuzzleGoalKeeper::PuzzleGoalState;

bool InScene(std::string_view scene) {
    return SceneManager::Current().Active().Name() == scene;
}

/// What the map shows of the player's progress: each level's lock and stars, the hearts and the gems.
struct MapView {
    std::vector<std::string> levels;
    std::string hearts;
    std::string gems;

    friend bool operator==(const MapView&, const MapView&) = default;
    friend std::ostream& operator<<(std::ostream& out, const MapView& view) {
        return out << fmt::format("levels {}, hearts {}, gems {}", fmt::join(view.levels, " "), view.hearts,
                                  view.gems);
    }
};

struct MainRoad : Test {
    /// The node of the level that a new player is taken into.
    std::string FirstLevelNode() {
        for (int index = 1;; ++index) {
            const std::string name = fmt::format("Level{}", index);
            if (game.Find(name).Require<MapNode>().puzzleID() == kFirstLevel) return name;
        }
    }

    MapView ViewOfTheMap() {
        MapView view{.hearts = game.TextOf("Hearts"), .gems = game.TextOf("Gems")};
        for (int index = 1; game.IsShown(fmt::format("Level{}", index)); ++index) {
            const std::string node = fmt::format("Level{}", index);
            int stars = 0;
            for (int star = 1; star <= 3; ++star) {
                stars += game.IsShown(fmt::format("{}/Star{}", node, star)) ? 1 : 0;
            }
            view.levels.push_back(game.Find(node).Require<MapNode>().locked() ? "locked"
                                                                              : fmt::format("{}*", stars));
        }
        return view;
    }

    void WaitForTheMap() {
        game.WaitFor(
            "the map", [&] { return InScene(SceneLoader::kMenuScene) && game.IsShown("Map/View"); }, 30);
        // The pin walks on from a level that was played, and the counters settle.
        game.WaitFor(
            "the map's buttons", [&] { return game.Find("Map").Require<MainMenu>().ButtonsEnabled(); }, 30);
        game.Wait(1);
        EXPECT_FALSE(game.IsShown("LoadingPanel/Overlay/Cover"));
    }

    /// From the victory panel through the reward box, one tap at a time, to the map.
    void CollectTheRewards() {
        game.WaitFor("the victory panel", [&] { return game.IsShown("Next"); }, 30);
        game.Tap("Next");
        TapThroughTheRewards(game, {.done = [] { return InScene(SceneLoader::kMenuScene); },
                                    .beforeTap =
                                        [&](std::string_view button) {
                                            // A charm's card tells what it takes to charge it; only a charm's
                                            // card has pips.
                                            if (button == "SpotlightNext" && game.IsShown("Pips")) {
                                                EXPECT_TRUE(game.IsShown("ChargeA"))
                                                    << "a charm's card without its charge";
                                            }
                                        }});
        WaitForTheMap();
    }

    /// Taps Play on the level-start panel, once the charm for the level has been shown and it answers.
    void TapPlay() {
        TapPlayOnTheLevelStart(game);
    }

    GameDriver game;
    BoardPlayer player{game};
};

TEST_F(MainRoad, ANewPlayerWinsTheFirstLevelAndFindsItDoneAndTheNextOpenOnTheMap) {
    OpenTheFirstLevel(game);
    player.PlayUntilWon();
    CollectTheRewards();

    const std::string first = FirstLevelNode();
    const int index = game.Find(first).Require<MapNode>().index();
    const MapView map = ViewOfTheMap();
    ASSERT_GE(map.levels.size(), static_cast<std::size_t>(index + 2));
    EXPECT_THAT(map.levels[index - 1], AnyOf("1*", "2*", "3*")) << "the level won shows its stars";
    EXPECT_EQ(map.levels[index], "0*") << "the next level is open";
    EXPECT_EQ(map.levels[index + 1], "locked");
    const auto firstOpen = std::ranges::find(map.levels, "0*") - map.levels.begin() + 1;
    EXPECT_EQ(game.Find("Map").Require<MainScreenPanel>().CurrentLevelIndex(), firstOpen)
        << "the pin stands on the first level not yet won";
    EXPECT_EQ(map.hearts, "5") << "a win gives its heart back";
    EXPECT_EQ(game.TextOf("HeartTime"), "Full");
    EXPECT_EQ(map.gems, std::to_string(game.Service<IWalletHandler>().GetData().basicCurrency));
}

TEST_F(MainRoad, ARelaunchShowsTheSameStarsGemsAndHearts) {
    OpenTheFirstLevel(game);
    player.PlayUntilWon();
    CollectTheRewards();
    // A heart spent on the next level, which is left, so that the hearts are not simply full.
    game.Tap("FocusLevel");
    TapPlay();
    player.PlayTheLastTurn();
    game.Tap("GiveUp");
    game.Tap("Exit");
    WaitForTheMap();
    const MapView before = ViewOfTheMap();
    ASSERT_EQ(before.hearts, "4");

    game.Relaunch();
    game.WaitFor("the returning view", [&] { return game.IsShown("Returning/Play"); });
    game.Tap("Returning/Play");
    WaitForTheMap();
    // The hearts record comes a moment after the map.
    game.WaitUntil([&] { return ViewOfTheMap() == before; });
    EXPECT_EQ(ViewOfTheMap(), before);
}

TEST_F(MainRoad, AGameClosedOnTheVictoryPanelKeepsTheWinAndTheHeartThatItGaveBack) {
    OpenTheFirstLevel(game);
    player.PlayUntilWon();
    CollectTheRewards();
    // A heart spent on the next level, which is left, so that the win's heart shows.
    game.Tap("FocusLevel");
    TapPlay();
    player.PlayTheLastTurn();
    game.Tap("GiveUp");
    game.Tap("Exit");
    WaitForTheMap();
    const MapView before = ViewOfTheMap();
    ASSERT_EQ(before.hearts, "4");

    // The first level again, won, and the window closed on its victory panel.
    game.Tap(FirstLevelNode());
    TapPlay();
    player.PlayUntilWon();
    game.WaitFor("the victory panel", [&] { return game.IsShown("Next"); }, 30);
    game.Relaunch();
    game.WaitFor("the returning view", [&] { return game.IsShown("Returning/Play"); });
    game.Tap("Returning/Play");
    WaitForTheMap();
    // The hearts record comes a moment after the map.
    game.WaitUntil([&] { return ViewOfTheMap() == before; });
    EXPECT_EQ(ViewOfTheMap(), before) << "the win, and the heart that it gave back";
}

TEST_F(MainRoad, APlayerOutOfHeartsGetsOneBackAsTimePasses) {
    OpenLevel(game, "Orchard1");
    // Every board start spends a heart, the first level's too, and the record of it comes a moment later.
    player.WaitForTheTurn();
    auto& hearts = game.Service<PlayerHeartTracker>();
    game.WaitFor("the hearts spent on the boards started", [&] {
        return hearts.CurrentHearts() == PlayerHeartTracker::kMaxHearts - player.BoardsStarted();
    });
    const int heartsLeft = hearts.CurrentHearts();
    int retries = 0;
    for (;;) {
        player.PlayTheLastTurn();
        game.Tap("GiveUp");
        game.WaitFor("the defeat panel", [&] { return game.IsShown("Exit"); });
        game.Wait(1);
        if (!game.IsShown("TryAgain")) break;
        game.Tap("TryAgain");
        ++retries;
    }
    EXPECT_EQ(retries, heartsLeft) << "each retry spends a heart, until none is left";
    game.Tap("Exit");
    WaitForTheMap();
    EXPECT_EQ(game.TextOf("Hearts"), "0");

    game.Tap("FocusLevel");
    TapPlay();
    game.WaitFor("the offer of a heart", [&] { return game.IsShown("OutOfHearts/WatchAd"); });
    game.Tap("OutOfHearts/Close");
    EXPECT_TRUE(InScene(SceneLoader::kMenuScene));

    game.StayAway(std::chrono::minutes(30));
    game.WaitFor("a heart", [&] { return game.TextOf("Hearts") == "1"; }, 5);
    EXPECT_THAT(game.TextOf("HeartTime"), StartsWith("29:")) << "the next one is half an hour away";
    game.Tap("StageSelect/Play");
    game.WaitFor("the level", [&] { return InScene(SceneLoader::kGridScene); }, 20);
    player.WaitForTheTurn();
    EXPECT_EQ(game.Service<PlayerHeartTracker>().CurrentHearts(), 0);
}

TEST_F(MainRoad, AScoreThatTheBackendCannotTakeIsReportedAgainOnRetry) {
    OpenTheFirstLevel(game);
    player.WaitForTheTurn();
    while (player.WaitForTheNextTurn(60)) {
        player.Play(player.GoalMove());
    }
    ASSERT_EQ(game.Service<PuzzleGoalKeeper>().LevelState(), State::Victory);

    {
        // The win is reported once the end-of-level bonus is over: by then the store is held.
        const StoreLock busy;
        game.WaitFor("the error", [&] { return game.IsShown("Notification/Option1"); }, 60);
        EXPECT_EQ(game.TextOf("Notification/Option1"), "Retry");
        EXPECT_THAT(game.log.TakeErrors(), Not(IsEmpty()));
    }
    game.Tap("Notification/Option1");
    CollectTheRewards();
    EXPECT_THAT(ViewOfTheMap().levels, Contains(AnyOf("1*", "2*", "3*"))) << "the win was recorded";
    EXPECT_EQ(game.log.Count("[PuzzleCompletion] Score Error"), 1);
}

} // namespace
} // namespace varelon
