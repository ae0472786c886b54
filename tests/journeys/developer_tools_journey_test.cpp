/*
 * Runs the game with the developers' tools on: the bot, the board tester, the cheats and the test
 * ads, and finally a normal launch that must hold none of them. The tests work through the same
 * strip a developer taps: a tab opens a menu, and the menu's controls are addressed by their path.
 * Many go through OpenTheTools, which brings the first level to its turn before the strip is
 * opened. Loading, animation and the bot's play take time, so a test waits on a label or a
 * service's state before it takes the next step.
 */
#include "ads/ad_handler.h"
#include "backend/caches/record_handlers.h"
#include "board/animation/grid_animator_interface.h"
#include "board/goals/puzzle_goal_keeper.h"
#include "board/grid/puzzle_grid.h"
#include "board/level/puzzle_board.h"
#include "board/phases/grid_phase_manager.h"
#include "devtools/quibbot.h"
#include "devtools/tester/puzzle_settings.h"
#include "platform/ad_networks/event_journal.h"
#include "platform/engine/node.h"
#include "platform/library/bytes.h"
#include "platform/library/encoding/digests.h"
#include "platform/library/encoding/hex.h"
#include "platform/render/camera.h"
#include "platform/widgets/controls/dropdown.h"
#include "platform/widgets/ui_rect.h"
#include "support/game/board_player.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "support/game/tutorial_stage.h"
#include "ui/tutorials/tutorial_display.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace varelon {
namespace {

/// Out of the way of the strip above the board.
void CloseTheGoalHint(GameDriver& game) {
    // Does nothing when no hint is shown, so a caller need not know whether the level brought one.
    if (game.IsShown("GoalHint")) game.Tap("GoalGroup");
}

/// Active, and so tappable once nothing covers it.
bool Showing(GameDriver& game, std::string_view name) {
    // The order matters: the name is looked up only once it is known to be shown.
    return game.IsShown(name) && game.Find(name).IsActiveInScene();
}

// The phase manager may not be there while a level loads; that counts as not yet the turn, which
// lets a wait span a change of scene. Animations and input locks are not looked at, so tests that
// drag moves also use BoardPlayer's own wait.
bool AtTheTurn(GameDriver& game) {
    const auto* phases = game.TryService<GridPhaseManager>();
    return phases && phases->CurrentState() == GridPhase{GridPhaseType::PlayerInput, false};
}

/// Opens the bot's menu, unless it is open: a click on the button of the open menu closes it.
void OpenTheBotsMenu(GameDriver& game) {
    if (!Showing(game, "BotMenu")) game.Tap("DevTabs/Bot");
}

/// Asks the bot to play the board's level, with the board's animations cut short, and waits for its
/// statistics.
std::string LetTheBotPlay(GameDriver& game) {
    // The bot must be at its opening question when this is called. Its buttons are reused for one
    // answer after another, so the labels are checked as well as the buttons.
    OpenTheBotsMenu(game);
    game.WaitFor("the bot's question", [&] { return Showing(game, "BotMenu/OptionA"); });
    EXPECT_EQ(game.TextOf("BotMenu/OptionA"), "Yes");
    game.Tap("BotMenu/OptionA");
    game.WaitFor("the bot to start playing", [&] { return Showing(game, "BotMenu/OptionB"); });
    EXPECT_EQ(game.TextOf("BotMenu/OptionB"), "Toggle Anims");
    game.Tap("BotMenu/OptionB");
    // The first option carried "Yes" a moment ago, so being shown is not enough; "Wait" is the
    // label that comes with the results. The limit is far above the 20 given to a turn, because a
    // whole level is played within this one wait.
    game.WaitFor(
        "the bot's results",
        [&] { return Showing(game, "BotMenu/OptionA") && game.TextOf("BotMenu/OptionA") == "Wait"; }, 900);
    return game.TextOf("BotMenu/Speech");
}

// The bot plays the first level, is told to hold its results, and stays held while the battle is
// loaded; "Continue" then brings it back to its question for a second run.
TEST(DeveloperToolsJourney, QuibbotPlaysAPlainLevelAndABattleToTheirResultsByItself) {
    GameDriver game(GameDriver::WithDeveloperTools{});
    OpenTheFirstLevel(game);
    game.WaitFor("the first turn", [&] { return AtTheTurn(game); }, 20);
    CloseTheGoalHint(game);
    game.Tap("DevSwitch");

    const std::string plain = LetTheBotPlay(game);
    EXPECT_NE(plain.find("Played: 1 times\n"), std::string::npos) << plain;
    // The bot is reached through a pointer that is null once it has left, so this is settled
    // before the pointer is used.
    ASSERT_NE(Quibbot::Bot(), nullptr);
    const auto& runs = Quibbot::Bot()->ResultsByPuzzleName();
    // One level has been played, so one name is expected; the assertion also keeps begin() from
    // being dereferenced on an empty map.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_GT(runs.begin()->second.front().MovesCount, 0);

    // The results give way to the next run unless told to wait.
    game.Tap("BotMenu/OptionA"); // "Wait"
    // The same button now reads "Continue", which shows that the tap was taken before the test
    // leaves this menu.
    game.WaitFor("the statistics to stay", [&] {
        return Showing(game, "BotMenu/OptionA") && game.TextOf("BotMenu/OptionA") == "Continue";
    });

    game.Tap("DevTabs/Levels");
    // The level list is long; the battle is picked as a scroll and a tap would.
    auto& levels = game.Find("LevelsMenu/Level").Require<Dropdown>();
    const auto at = std::ranges::find(levels.Options(), "Orchard8");
    // Stops a missing name from being turned into an index past the end; otherwise the distance
    // from the start is the index, so the third option gives 2.
    ASSERT_NE(at, levels.Options().end());
    levels.SetValue(static_cast<int>(at - levels.Options().begin()));
    game.Tap("LevelsMenu/LoadLevel");
    // During the load the grid may be absent or still hold the first level, so the board's name is
    // what tells that the battle has arrived.
    game.WaitFor("the battle", [&] {
        const auto* grid = game.TryService<PuzzleGrid>();
        return grid && grid->HasPuzzleBoardData() && grid->BoardData()->Name() == "Orchard8";
    });
    game.WaitFor("the battle's turn", [&] { return AtTheTurn(game); }, 20);
    // Picking the level opened another menu, and one menu is open at a time, so the bot's has to
    // be opened again.
    OpenTheBotsMenu(game);
    game.Tap("BotMenu/OptionA"); // "Continue"
    // Needed before LetTheBotPlay, whose first wait asks only for a shown button: it could pass
    // while the label is still "Continue" and then read the wrong answer.
    game.WaitFor("the opening question",
                 [&] { return Showing(game, "BotMenu/OptionA") && game.TextOf("BotMenu/OptionA") == "Yes"; });
    const std::string battle = LetTheBotPlay(game);
    EXPECT_NE(battle.find("Orchard8\n"), std::string::npos) << battle;
}

/// Opens the developers' view on the first level, once its first turn has come.
void OpenTheTools(GameDriver& game) {
    OpenTheFirstLevel(game);
    game.WaitFor("the first turn", [&] { return AtTheTurn(game); }, 20);
    // Closed before the switch is tapped, since the hint and the strip share the space above the
    // board.
    CloseTheGoalHint(game);
    game.Tap("DevSwitch");
}

// Both taps go to one point with no wait between them. The cell need not be on the board: (-1, 3)
// is tapped at world (-0.5, 3.5).
void DoubleTap(GameDriver& game, Int2 cell) {
    const Vec2 at = Camera::Main().WorldToScreen(Vec2(cell) + Vec2(0.5f));
    game.pointer.Tap(at);
    game.pointer.Tap(at);
}

TEST(DeveloperToolsJourney, ABoardIsSetUpEditedAndPlayedInTheTester) {
    GameDriver game(GameDriver::WithDeveloperTools{});
    BoardPlayer player{game};
    OpenTheTools(game);

    // A narrower board without yellow tiles, started from the settings.
    game.Tap("DevTabs/Board");
    game.Tap("BoardMenu/Width"); // the middle of 3 to 9
    game.Tap("BoardMenu/Yellow");
    game.Tap("BoardMenu/StartTest");
    // The first level's grid also has board data until the new one arrives, so the name is
    // compared too.
    game.WaitFor("the test level", [&] {
        const auto* grid = game.TryService<PuzzleGrid>();
        return grid && grid->HasPuzzleBoardData() &&
               grid->BoardData()->Name() == PuzzleSettings::kTestLevelName;
    });
    player.WaitForTheTurn();
    // This reference serves for the rest of the test, so no other level may be loaded below.
    PuzzleGrid& grid = player.Board();
    // A tap in the middle of the control picks the middle of its range: (3 + 9) / 2 = 6.
    EXPECT_EQ(grid.GridWidth(), 6);
    // The spawn weights are checked and not the tiles on the board, which could lack yellow by
    // mere chance.
    for (const WeightedTileData& spawn : grid.BoardData()->Object().tileSpawnWeights)
        EXPECT_NE(spawn.tileData.tileColor, TileColor::Yellow);

    // A plate placed by a double tap, then broken by another.
    game.Tap("DevTabs/Tiles");
    game.Tap("TilesMenu/ToolPlace");
    game.Tap("TilesMenu/TileType"); // the middle row: "[Plate 1]"
    // Makes sure that the tap landed on the intended row before anything is placed.
    EXPECT_EQ(game.TextOf("TilesMenu/TileTypeLabel"), "[Plate 1]");
    const Int2 cell{2, 0};
    DoubleTap(game, cell);
    game.WaitFor("the plate", [&] {
        const IPuzzleTile* tile = grid.GetTileAtPoint(cell);
        return tile && tile->SpecialType() == TileType::PlateObstacle;
    });
    game.Tap("TilesMenu/ToolBreak");
    DoubleTap(game, cell);
    game.WaitFor("the plate to break", [&] {
        const IPuzzleTile* tile = grid.GetTileAtPoint(cell);
        // An empty cell counts as broken, and so does one that another tile has since taken.
        return !tile || tile->SpecialType() != TileType::PlateObstacle;
    });
    // Off the board a double tap changes nothing.
    DoubleTap(game, {-1, 3});

    // The shuffle and a move, as on any board.
    const auto colors = [&] {
        // A snapshot taken column by column, with -1 for a cell without a tile. A cell keeps its
        // index from one snapshot to the next, so two of them can be compared directly.
        std::vector<int> seen;
        for (int x = 0; x < grid.GridWidth(); ++x) {
            for (int y = 0; y < grid.GridHeight(); ++y) {
                const IPuzzleTile* tile = grid.GetTileAtPoint({x, y});
                seen.push_back(tile ? static_cast<int>(tile->Color()) : -1);
            }
        }
        return seen;
    };
    const auto beforeShuffle = colors();
    game.Tap("TilesMenu/ShuffleStable");
    // One changed cell is enough to end this wait, and that may come before the shuffle has
    // finished, hence the wait for the turn before the move.
    game.WaitFor("the shuffle", [&] { return colors() != beforeShuffle; });
    player.WaitForTheTurn();
    player.Play(player.GoalMove());
    // Exactly one: neither the placing and breaking nor the shuffle counts as a move.
    EXPECT_EQ(player.MovesMade(), 1);
}

TEST(DeveloperToolsJourney, TheBotsPanelAndItsMenuButtonLeaveWithTheBot) {
    GameDriver game(GameDriver::WithDeveloperTools{});
    OpenTheTools(game);
    game.Tap("DevTabs/Bot");
    game.WaitFor("the bot's question", [&] { return Showing(game, "BotMenu/OptionB"); });
    game.Tap("BotMenu/OptionB"); // "No"
    // Declining does not remove the bot at once: it says goodbye on its other button, and that
    // button has to be tapped as well.
    game.WaitFor("the farewell", [&] {
        return Showing(game, "BotMenu/OptionA") && game.TextOf("BotMenu/OptionA") == "Ta-ta!";
    });
    game.Tap("BotMenu/OptionA");
    game.WaitFor("the bot to leave", [] { return Quibbot::Bot() == nullptr; });
    // The bot is gone before its panel need be, so the panel is given half a second.
    game.Wait(0.5);
    EXPECT_FALSE(Showing(game, "BotMenu/OptionA")) << "a button whose bot has gone";
    EXPECT_FALSE(Showing(game, "BotMenu/Speech"));
    EXPECT_FALSE(Showing(game, "DevTabs/Bot"));

    // Nor does another level bring them back.
    game.Tap("DevTabs/Levels");
    game.Tap("LevelsMenu/LoadLevel");
    // The old board may still be at its turn just after the tap and would satisfy the next wait at
    // once; the second lets the load get under way.
    game.Wait(1);
    game.WaitFor("the level's turn", [&] { return AtTheTurn(game); }, 20);
    EXPECT_FALSE(Showing(game, "BotMenu/OptionA"));
    EXPECT_FALSE(Showing(game, "DevTabs/Bot"));
}

// The switch hides the tools; a second click on the button of the open menu keeps it open.
TEST(DeveloperToolsJourney, AMenusButtonOpensItAndAnotherClosesItForItsOwn) {
    GameDriver game(GameDriver::WithDeveloperTools{});
    OpenTheTools(game);
    game.Tap("DevTabs/Board");
    EXPECT_TRUE(Showing(game, "BoardMenu/StartTest"));
    game.Tap("DevTabs/Board");
    EXPECT_TRUE(Showing(game, "BoardMenu/StartTest"));
    game.Tap("DevTabs/Goals");
    EXPECT_FALSE(Showing(game, "BoardMenu/StartTest")) << "one menu at a time";
    EXPECT_TRUE(Showing(game, "GoalsMenu/PrimaryObjective"));
}

TEST(DeveloperToolsJourney, TheStripTakesItsTapsOverALessonsDimmer) {
    GameDriver game(GameDriver::WithDeveloperTools{});
    OpenTheTools(game);
    // Starts a lesson about the Pause button, which lays the dimmer over the screen that the strip
    // must still be tappable above.
    FocusOnButton(game, "Pause", "0f4c2a8e6b1d4e7f9a3c5b2d8e6f1a4c");
    game.WaitFor("the dimmer", [&] { return game.IsShown("DarkOverlay"); });
    game.Wait(0.5);

    game.Tap("DevTabs/Cheats");
    // The menu opening shows that the tap reached the strip and was not swallowed by the dimmer.
    EXPECT_TRUE(Showing(game, "CheatsMenu/AllCharms"));
    game.Tap("DevSwitch");
    EXPECT_FALSE(Showing(game, "DevTabs/Cheats"));
    EXPECT_TRUE(TheTutorialDisplay().HasActiveTutorial()) << "the lesson goes on beneath";
}

TEST(DeveloperToolsJourney, WithTheAnimationsSwitchedOffTheFirstLevelsScoreGoalIsStillReached) {
    GameDriver game(GameDriver::WithDeveloperTools{});
    BoardPlayer player(game);
    OpenTheTools(game);
    game.Tap("DevTabs/Cheats");
    game.Tap("CheatsMenu/Animations");
    // Without this the level could be won with the animations still on, and the test would prove
    // nothing.
    ASSERT_TRUE(IGridAnimator::SkipAnimations());
    game.Tap("DevSwitch");

    player.PlayUntilWon();
    EXPECT_TRUE(player.Won());
}

TEST(DeveloperToolsJourney, ACheatAddsToThePlayersRealBackpack) {
    GameDriver game(GameDriver::WithDeveloperTools{});
    OpenTheTools(game);
    auto& backpack = game.Service<IBackpackHandler>();
    // The id is the MD5 of the item's type and name, in hex. If it did not match the id that the
    // cheat uses, the quantity looked up here would not rise.
    const std::string mallet = ToHex(Md5(AsBytes("BonusItem/Mallet")));
    // A new player may own some already, so the checks are made against this count and not against
    // 1.
    const std::uint64_t before = backpack.GetQuantity(mallet);

    game.Tap("DevTabs/Cheats");
    game.Tap("CheatsMenu/AddMallet");
    game.WaitFor("the mallet", [&] { return backpack.GetQuantity(mallet) == before + 1; });

    // What the server keeps comes back on the next launch.
    game.Wait(2);
    // The backpack reference taken above belongs to the launch that ends here and must not be used
    // past this point, so the service is looked up afresh below.
    game.Relaunch();
    game.WaitFor("the returning view", [&] { return game.IsShown("Returning/Play"); });
    game.Tap("Returning/Play");
    game.WaitFor(
        "the backpack of the same player",
        [&] {
            auto* again = game.TryService<IBackpackHandler>();
            // The raised count also shows that the same player has come back and not a new one.
            return again && again->GetQuantity(mallet) == before + 1;
        },
        20);
}

TEST(DeveloperToolsJourney, TheMapOpensTheEmptyTesterWithItsViewShown) {
    GameDriver game(GameDriver::WithDeveloperTools{});
    BoardPlayer player{game};
    OpenTheMap(game);
    game.Tap("LevelTester");
    game.WaitFor("the tester's view", [&] { return Showing(game, "DevTabs/Board"); }, 20);
    // Compares the name as well, so a grid that holds some other board does not count. Both loads
    // below wait on it.
    const auto onTheTestLevel = [&] {
        const auto* grid = game.TryService<PuzzleGrid>();
        return grid && grid->HasPuzzleBoardData() &&
               grid->BoardData()->Name() == PuzzleSettings::kTestLevelName;
    };
    game.WaitFor("the default test level", onTheTestLevel, 20);
    game.WaitFor("the first turn", [&] { return AtTheTurn(game); }, 20);
    CloseTheGoalHint(game);
    player.WaitForTheTurn();
    EXPECT_EQ(player.Board().GridWidth(), 9);

    // A taller one, started again from the settings.
    game.Tap("DevTabs/Goals");
    game.Tap("DevTabs/Board");
    game.Tap("BoardMenu/Height");
    game.Tap("BoardMenu/StartTest");
    // The new board has the same name as the one it replaces, so the height tells them apart. The
    // name is checked first, so the board is asked for its height only once there is one.
    game.WaitFor("the new test level", [&] { return onTheTestLevel() && player.Board().GridHeight() == 6; });
    player.WaitForTheTurn();
    player.Play(player.GoalMove());
    EXPECT_GE(player.MovesMade(), 1);
}

/// The result of the last video, as the analytics heard it.
std::string LastVideoResult(GameDriver& game) {
    // Each matching line overwrites the one before, so the last one in the journal wins: "Skipped"
    // followed by "Complete" gives "Complete". The result is empty if there was no such line, or
    // if its value is not a string.
    std::string result;
    for (const Json& line : game.Service<EventJournal>().ReadAll()) {
        if (line["to"] == Json("analytics") && line["name"] == Json("ad_engaged"))
            result = line["parameters"]["result"].IsString() ? line["parameters"]["result"].AsString() : "";
    }
    return result;
}

TEST(DeveloperToolsJourney, EveryAdIsTheTestAdAndItsButtonsAnswerIt) {
    GameDriver game(GameDriver::WithDeveloperTools{});
    BoardPlayer player{game};
    OpenLevel(game, "Orchard1");
    player.WaitForTheTurn();
    auto& ads = game.Service<IAdHandler>();
    game.WaitFor("the test source", [&] { return ads.AdReady(); }, 20);
    EXPECT_GT(ads.BannerSize().x, 0) << "the mock banner takes the test source's size";

    player.PlayTheLastTurn();
    game.Wait(1);
    // The offer to watch an ad is tapped next and belongs to this state, so there is no point in
    // going on from another.
    ASSERT_EQ(game.Service<PuzzleGoalKeeper>().LevelState(), PuzzleGoalKeeper::PuzzleGoalState::OutOfMoves);
    game.Tap("WatchAd");
    game.WaitFor("the test ad", [&] { return Showing(game, "AdSuccess"); }, 10);
    game.Tap("AdSuccess"); // "Watched"
    game.WaitFor("the test ad to go", [&] { return !Showing(game, "TestAd"); }, 10);
    // Leaves time after the ad has closed for its result to be recorded and the turns to be given.
    game.Wait(2);
    EXPECT_EQ(LastVideoResult(game), "Complete");
    // The level had run out of moves, so the five turns there are now come from the ad.
    EXPECT_EQ(game.Service<PuzzleGoalKeeper>().TurnsLeft(), 5u);

    ads.ShowBanner(BannerSource::Game, BannerAdPosition::BottomCenter);
    game.WaitFor("the mock banner", [&] { return Showing(game, "TestBanner"); }, 5);
    EXPECT_EQ(game.Find("TestBanner").Require<UiRect>().Size(), ads.BannerSize());
}

// The driver is built without the tools' option, and both places that would offer them are
// visited: the map for the tester's button, the board for the switch.
TEST(DeveloperToolsJourney, ANormalLaunchHoldsNoneOfTheTools) {
    GameDriver game;
    OpenTheMap(game);
    EXPECT_FALSE(game.IsShown("LevelTester"));
    game.Tap("FocusLevel");
    TapPlayOnTheLevelStart(game);
    game.WaitFor(
        "the board",
        [&] {
            const auto* grid = game.TryService<PuzzleGrid>();
            return grid && grid->HasPuzzleBoardData();
        },
        20);
    EXPECT_FALSE(game.IsShown("DevSwitch"));
    // The scene itself is searched as well, because a node could be present without being shown.
    EXPECT_EQ(game.TryService<PuzzleGrid>()->GetNode().GetScene().Root().Find("Developer"), nullptr);
    EXPECT_EQ(Quibbot::Bot(), nullptr);
}

} // namespace
} // namespace varelon
