#include "ads/ad_handler.h"
#include "backend/caches/record_handlers.h"
#include "board/goals/puzzle_goal_keeper.h"
#include "board/grid/puzzle_grid.h"
#include "board/scoring/score_keeper.h"
#include "core/messages/message_center.h"
#include "flow/levels/puzzle_loader.h"
#include "flow/loading/scene_loader.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/camera.h"
#include "platform/widgets/pointer/hit_test.h"
#include "scenes/board/board_scene.h"
#include "support/engine_test.h"
#include "support/game/board_player.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "support/game/rewards_walk.h"
#include "support/game/tutorial_stage.h"
#include "ui/dialogs/dialog_display.h"
#include "ui/hud/booster_widgets.h"
#include "ui/map/main_screen_panel.h"
#include "ui/tutorials/tutorial_display.h"
#include "ui/tutorials/tutorial_grid_display.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

/// "TutorialData/FirstSwapIntro" and "TutorialData/FirstSwap", which the first level asks for.
constexpr const char* kFirstSwapIntro = "12cac1be7aa5c6416a7eea94de81dc09";
constexpr const char* kFirstSwap = "052e3bf594036322de60384342f89ca4";
/// "BonusItem/Mallet".
constexpr const char* kMalletItem = "486b6b33b1b34c08348c69cd7f2a7c81";
/// The red tile that the first level lays above two reds, and the cell that it is slid into.
constexpr Int2 kRedAbove{6, 5};
constexpr Int2 kGap{6, 4};

Vec2 OnScreen(Vec3 world) {
    return Camera::Main().WorldToScreen(Vec2(world));
}

Vec2 OnScreen(Int2 cell) {
    return OnScreen(Vec3(Vec2(cell) + Vec2(0.5f), 0));
}

/// The first level's lessons, as far as the hand that shows the first swap.
struct FirstLessons : Test {
    explicit FirstLessons(Lessons lessons = Lessons::Taken) {
        OpenTheFirstLevel(game, lessons);
        MessageCenter::AddListener<MessageID::TileMoved>(listener, [this] { ++moves; });
    }

    DialogDisplay& Dialogs() {
        return game.Service<DialogDisplay>();
    }

    /// A tap on the dialog, which goes on to its next line.
    void TapTheDialog() {
        if (!game.IsShown("Advance")) return;
        try {
            game.Tap("Advance");
        } catch (const std::runtime_error&) {
            // The dialog went on by itself, to a line that waits for a tutorial, before the tap came.
        }
    }

    /// Goes on through Pibbo's lines, tapping, until one of them hands over to a tutorial.
    void ReadUntilTheTutorial() {
        game.WaitFor("Pibbo's welcome", [&] { return Dialogs().IsActive(); }, 20);
        game.WaitFor("the first swap to be shown", [&] {
            // A line is read once it shows; the one that asks for the swap waits for it.
            if (Dialogs().ShownDialogIndex() >= 0 && Dialogs().PendingTutorialID().empty()) TapTheDialog();
            game.Wait(0.3);
            return TheTutorialDisplay().ActiveTutorialID() == kFirstSwap && game.IsShown("Pointers/Hand");
        });
        game.Wait(1);
    }

    void Drag(Vec2 from, Vec2 to) {
        game.pointer.Down(from);
        game.pointer.MoveTo(to, 6);
        game.pointer.Up();
        game.Wait(1.5);
    }

    /// Plays for the goal, reading any line that Pibbo has to say on the way, until the level is won.
    void WinTheLevel() {
        for (int step = 0; step < 400 && !player.Won(); ++step) {
            if (TheTutorialDisplay().HasActiveTutorial() && game.IsShown("Pointers/Hand")) {
                // A lesson during play: the player follows the hand.
                game.Wait(1);
                const std::deque<Vec3> stroke = TheTutorialDisplay().HandAnimationPositions();
                if (stroke.size() >= 2) Drag(OnScreen(stroke[0]), OnScreen(stroke[1]));
            } else if (Dialogs().IsActive()) {
                if (Dialogs().ShownDialogIndex() >= 0 && Dialogs().PendingTutorialID().empty())
                    TapTheDialog();
                game.Wait(0.3);
            } else if (player.IsPlayersTurn()) {
                player.Play(player.GoalMove());
            } else {
                game.Wait(0.2);
            }
        }
        ASSERT_TRUE(player.Won());
    }

    /// From the victory panel through the reward box, one tap at a time, to the map and its buttons.
    void CollectTheRewards(bool aLessonFollows = true) {
        const auto onTheMap = [] {
            return SceneManager::Current().Active().Name() == SceneLoader::kMenuScene;
        };
        game.WaitFor("the victory panel", [&] { return game.IsShown("Next"); }, 30);
        game.Tap("Next");
        TapThroughTheRewards(game, {.done = onTheMap});
        if (aLessonFollows) game.WaitFor("the map's lesson", [&] { return Dialogs().IsActive(); }, 30);
    }

    /// Taps Pibbo's lines away until the dialog closes.
    void ReadToTheEnd() {
        game.WaitFor("the dialog to close", [&] {
            if (Dialogs().ShownDialogIndex() >= 0 && Dialogs().PendingTutorialID().empty()) TapTheDialog();
            game.Wait(0.3);
            return !Dialogs().IsActive();
        });
    }

    GameDriver game;
    BoardPlayer player{game};
    Owner listener;
    int moves = 0;
};

TEST_F(FirstLessons, ANewPlayerFollowsTheHandThroughTheFirstSwapAndTheLessonStaysLearntAfterARelaunch) {
    ReadUntilTheTutorial();
    TutorialDisplay& display = TheTutorialDisplay();
    EXPECT_THAT(display.GridOverlay->ClearPositions(),
                UnorderedElementsAre(Int2{5, 4}, kGap, Int2{7, 4}, kRedAbove));

    // Any other good move on the board, and a tap beside the focus, change nothing.
    const auto elsewhere = std::ranges::find_if(display.GetHints(), [](const MatchHint& hint) {
        return hint.swapTarget.x != kGap.x && hint.swapDestination.x != kGap.x;
    });
    ASSERT_NE(elsewhere, display.GetHints().end()) << "the first board offers no other move";
    Drag(OnScreen(elsewhere->swapDestination), OnScreen(elsewhere->swapTarget));
    game.pointer.Tap(OnScreen(Int2{0, 0}));
    game.Wait(0.5);
    EXPECT_EQ(moves, 0) << "a move outside the focus was made";
    EXPECT_EQ(display.ActiveTutorialID(), kFirstSwap);

    // The hand strokes from the red tile into the gap; the player does the same.
    const std::uint32_t turns = game.Service<PuzzleGoalKeeper>().TurnsLeft();
    const std::deque<Vec3> stroke = display.HandAnimationPositions();
    ASSERT_EQ(stroke.size(), 2u);
    Drag(OnScreen(stroke[0]), OnScreen(stroke[1]));
    EXPECT_EQ(moves, 1) << "the move that the hand showed was refused";
    game.WaitFor("the lesson to end", [&] { return !display.HasActiveTutorial(); });
    EXPECT_TRUE(display.IsCompleted(kFirstSwap));
    EXPECT_FALSE(game.IsShown("Pointers/Hand"));

    // Pibbo has a last word, and then the board is the player's.
    game.WaitFor("the dialog to close", [&] {
        if (Dialogs().ShownDialogIndex() >= 0) TapTheDialog();
        game.Wait(0.3);
        return !Dialogs().IsActive();
    });
    game.Wait(2);
    EXPECT_EQ(Dialogs().InputLocks(), 0);
    // The swap that Pibbo guided was a lesson: it cost no move and scored nothing. The player's own do.
    EXPECT_EQ(game.Service<PuzzleGoalKeeper>().TurnsLeft(), turns);
    EXPECT_EQ(game.Service<ScoreKeeper>().CurrentScore(), 0u);
    player.WaitForTheTurn();
    player.Play(TheTutorialDisplay().GetHints().front());
    game.WaitFor("the move to count",
                 [&] { return game.Service<PuzzleGoalKeeper>().TurnsLeft() == turns - 1; });
    game.WaitFor("the match to score", [&] { return game.Service<ScoreKeeper>().CurrentScore() > 0; });

    game.Relaunch();
    game.WaitFor("the returning view", [&] { return game.IsShown("Returning/Play"); });
    game.Tap("Returning/Play");
    game.WaitFor(
        "the first level again",
        [&] {
            return SceneManager::Current().Active().Name() == kBoardScene && game.TryService<PuzzleGrid>() &&
                   game.Service<PuzzleGrid>().HasPuzzleBoardData();
        },
        30);
    game.Wait(5);
    EXPECT_TRUE(TheTutorialDisplay().IsCompleted(kFirstSwapIntro));
    EXPECT_TRUE(TheTutorialDisplay().IsCompleted(kFirstSwap));
    EXPECT_FALSE(TheTutorialDisplay().HasActiveTutorial()) << "a seen lesson came back";
    EXPECT_FALSE(game.Service<DialogDisplay>().IsActive());
}

TEST_F(FirstLessons, QuittingInTheMiddleOfTheLessonLeavesTheMapAndTheNextBoardFree) {
    ReadUntilTheTutorial();
    game.Service<SceneLoader>().LoadMenuScene();
    game.WaitFor(
        "the map", [] { return SceneManager::Current().Active().Name() == SceneLoader::kMenuScene; }, 20);
    game.Wait(2);
    EXPECT_FALSE(game.IsShown("DarkOverlay"));
    EXPECT_FALSE(TheTutorialDisplay().HasActiveTutorial());
    EXPECT_FALSE(TheTutorialDisplay().IsCompleted(kFirstSwap))
        << "a lesson left half-way was taken as learnt";

    // The map takes taps, and the level can be played again with the player's own moves.
    game.Tap("Level1");
    TapPlayOnTheLevelStart(game);
    game.WaitFor(
        "the board",
        [&] {
            return SceneManager::Current().Active().Name() == kBoardScene && game.TryService<PuzzleGrid>() &&
                   TheTutorialDisplay().IsReadyForGridTutorials() && !TheTutorialDisplay().GetHints().empty();
        },
        30);
    game.Wait(2);
    const MatchHint move = TheTutorialDisplay().GetHints().front();
    moves = 0;
    Drag(OnScreen(move.swapDestination), OnScreen(move.swapTarget));
    EXPECT_EQ(moves, 1) << "the board was left locked";
    game.log.TakeErrors();
}

/// "TutorialData/MacaronIntro", "TutorialData/MapHome" and "TutorialData/MapHomeButton".
constexpr const char* kMacarons = "46ed9c373d2b510af4487434e7ee7a5d";
constexpr const char* kMapHome = "74822a3b9fc527eb4082f48f94b0a1a8";
constexpr const char* kMapHomeButton = "608e73a56a6aa93d07e65a3bda0d2e38";
/// "TutorialData/PlayWithAdButton".
constexpr const char* kPlayWithAdButton = "f55fdef3526a9a3aab2d6007b91220e4";
/// "TutorialData/CharmChoice", "TutorialData/CharmButton" and "TutorialData/CharmPick", the second level's.
constexpr const char* kCharmChoice = "a3d51e0c7b2f4968b1e07c5d92f4a6e8";
constexpr const char* kCharmButton = "e6b0c4f18a2d4e7395c1d7a04b8f2c61";
constexpr const char* kCharmPick = "5c0f2be1d7a94e3b8c61f0a2e4d7b913";

TEST_F(FirstLessons, TheFirstWinsTeachTheMacaronsAndThenTheWayHomeEachAfterItsOwnLevel) {
    ReadUntilTheTutorial();
    const std::deque<Vec3> stroke = TheTutorialDisplay().HandAnimationPositions();
    Drag(OnScreen(stroke[0]), OnScreen(stroke[1]));
    ReadToTheEnd();
    WinTheLevel();
    CollectTheRewards();

    // The first win brought macarons, and Pibbo says what they are for; the way home waits for the next.
    ReadToTheEnd();
    EXPECT_TRUE(TheTutorialDisplay().IsCompleted(kMacarons));
    EXPECT_FALSE(TheTutorialDisplay().IsCompleted(kMapHome));

    game.Tap("Level2");

    // Before the second level Pibbo shows where the charm is chosen: the hand on the charm button, then
    // the arrow on the charm in the list that it opens.
    const auto readUntil = [&](const char* tutorial, const char* pointer) {
        game.WaitFor(tutorial, [&] {
            if (Dialogs().ShownDialogIndex() >= 0 && Dialogs().PendingTutorialID().empty()) TapTheDialog();
            game.Wait(0.3);
            return TheTutorialDisplay().ActiveTutorialID() == tutorial && game.IsShown(pointer);
        });
        game.Wait(1);
    };
    readUntil(kCharmButton, "Pointers/Hand");
    EXPECT_TRUE(TheTutorialDisplay().IsCompleted(kCharmChoice));
    game.Tap("StageSelect/CharmButton");
    readUntil(kCharmPick, "Pointers/Arrow");
    game.Tap("CharmSelection/Charm1");
    game.WaitFor("the charm lesson to end", [&] { return !TheTutorialDisplay().HasActiveTutorial(); });
    EXPECT_TRUE(TheTutorialDisplay().IsCompleted(kCharmButton));
    EXPECT_TRUE(TheTutorialDisplay().IsCompleted(kCharmPick));
    ReadToTheEnd();

    TapPlayOnTheLevelStart(game);
    game.WaitFor(
        "the second level",
        [&] { return SceneManager::Current().Active().Name() == kBoardScene && player.IsPlayersTurn(); }, 30);
    WinTheLevel();
    CollectTheRewards();

    // Pibbo points the hand at the button that brings the player home; the rest of the map waits.
    game.WaitFor("the lifted button", [&] {
        if (Dialogs().ShownDialogIndex() >= 0 && Dialogs().PendingTutorialID().empty()) TapTheDialog();
        game.Wait(0.3);
        return TheTutorialDisplay().ActiveTutorialID() == kMapHomeButton && game.IsShown("Pointers/Hand");
    });
    game.Wait(1);
    int chosen = 0;
    MessageCenter::AddListener<MessageID::MapNodeSelected>(listener, [&] { ++chosen; });
    game.pointer.Tap(ScreenCenterOf(game.Find("Level1")));
    game.Wait(0.5);
    EXPECT_EQ(chosen, 0) << "a level under the dimmer was chosen";
    game.Tap("FocusLevel");
    game.WaitFor("the lesson to end", [&] { return !TheTutorialDisplay().HasActiveTutorial(); });
    EXPECT_TRUE(TheTutorialDisplay().IsCompleted(kMapHome));
    EXPECT_TRUE(TheTutorialDisplay().IsCompleted(kMapHomeButton));
    // The third level's panel comes up with a video ready, and Pibbo lifts its free-booster offer.
    readUntil(kPlayWithAdButton, "Pointers/Hand");
}

/// A player who has seen the first lessons already and comes back to the map after a later level.
/// A lesson of a button on the map: the levels won before it, its two tutorials, the button and what its
/// panel shows.
struct MenuLesson {
    std::vector<std::string_view> levelsWon;
    const char* lesson;
    const char* liftedButton;
    const char* button;
    const char* panel;
    /// What Pibbo tells of the open panel, when there is more to tell.
    const char* followUp = nullptr;
};

void PrintTo(const MenuLesson& taught, std::ostream* os) {
    *os << taught.button;
}

/// "TutorialData/MapShop", "MapInventory", "MapStory", "MapFriends" and "MapMailbox", and their buttons';
/// "TutorialData/StoryTickets" follows the story book's.
const MenuLesson kMenuLessons[] = {
    {{"Orchard1", "Orchard2", "Orchard3"},
     "3b8412279e2949689eea873fdbdde379",
     "f0634e1fd22845328602fcb3745d5958",
     "Shop",
     "GameShop/Boosters"},
    {{"Orchard1", "Orchard2", "Orchard3", "Orchard4"},
     "3ac01a2cb5034d5bad8541c21f002473",
     "f5a471afd424406983ec2ebb3fea789a",
     "InventoryButton",
     "Inventory/CharmsButton"},
    {{"Orchard1", "Orchard2", "Orchard3", "Orchard4", "Orchard5"},
     "741649e77159484a91ff0e2028c78677",
     "cd1756acf46a4160921f3c726ba48b55",
     "Story",
     "StoryPanel/Episodes",
     "6a4683da55cf41afa92a62cbcc79e83c"},
    {{"Orchard1", "Orchard2", "Orchard3", "Orchard4", "Orchard5", "Orchard6"},
     "8f1e1dd74b1043a3a78f940f567ea11b",
     "1db291635ef64a1e8e2c0abb0da67a39",
     "Friends",
     "FriendsPanel/AddFriendView"},
    {{"Orchard1", "Orchard2", "Orchard3", "Orchard4", "Orchard5", "Orchard6", "Orchard7"},
     "2bb6ce09409a4aadbfd5a0f46d0608b5",
     "5e73b679684545c09a7092deef9e769e",
     "Mailbox",
     "MailboxPanel/NoMail"},
};

struct MenuLessons : FirstLessons, WithParamInterface<MenuLesson> {
    MenuLessons() : FirstLessons(Lessons::Skipped) {
        player.WaitForTheTurn();
    }

    /// Wins the first levels, one after the other, and comes back to the map after the last of them.
    void WinAndReturnToTheMap(const std::vector<std::string_view>& levels, bool aLessonFollows = true) {
        WinTheLevel();
        int boards = 1;
        for (std::string_view level : levels) {
            const std::string guid = LevelGuid(level);
            SceneManager::Current().Find<PuzzleLoader>()->PlayLevel(guid);
            ++boards;
            game.WaitFor(
                "the level",
                [&] {
                    return player.BoardsStarted() >= boards && player.IsPlayersTurn() &&
                           game.Service<PuzzleGrid>().BoardData()->ObjectID() == guid;
                },
                30);
            WinTheLevel();
        }
        CollectTheRewards(aLessonFollows);
    }

    /// Reads Pibbo's lines until the hand rests on the lifted button.
    void ReadUntilTheLiftedButton(const char* tutorial) {
        game.WaitFor("the lifted button", [&] {
            if (Dialogs().ShownDialogIndex() >= 0 && Dialogs().PendingTutorialID().empty()) TapTheDialog();
            game.Wait(0.3);
            return TheTutorialDisplay().ActiveTutorialID() == tutorial && game.IsShown("Pointers/Hand");
        });
        game.Wait(1);
    }

    /// Starts the game again and goes back to the map, where a lesson would be shown again if it were not
    /// kept.
    void RelaunchToTheMap() {
        game.Relaunch();
        game.WaitFor("the returning view", [&] { return game.IsShown("Returning/Play"); });
        game.Tap("Returning/Play");
        game.WaitFor(
            "the map again",
            [&] {
                return SceneManager::Current().Active().Name() == SceneLoader::kMenuScene &&
                       game.TryService<TutorialDisplay>();
            },
            30);
        game.Wait(3);
    }
};

TEST_P(MenuLessons, WithItsLevelNextPibboLiftsTheButtonAndItsTapOpensThePanelForGood) {
    const MenuLesson& taught = GetParam();
    auto& seen = game.Service<ITutorialDataHandler>();
    for (const char* lesson : {taught.lesson, taught.liftedButton, taught.followUp}) {
        if (lesson) seen.SetTutorialState(lesson, 0);
    }
    WinAndReturnToTheMap(taught.levelsWon);
    ReadUntilTheLiftedButton(taught.liftedButton);
    EXPECT_TRUE(TheTutorialDisplay().IsCompleted(taught.lesson));

    // Beside the focus the map does nothing; the lifted button opens its panel.
    int chosen = 0;
    MessageCenter::AddListener<MessageID::MapNodeSelected>(listener, [&] { ++chosen; });
    game.pointer.Tap(ScreenCenterOf(game.Find("Level1")));
    game.Wait(0.5);
    EXPECT_EQ(chosen, 0) << "a level under the dimmer was chosen";
    game.Tap(taught.button);
    game.WaitFor("the panel", [&] { return game.IsShown(taught.panel); });
    EXPECT_TRUE(TheTutorialDisplay().IsCompleted(taught.liftedButton));
    if (taught.followUp) {
        // Over the open panel Pibbo tells what it is for, and the panel waits for the words.
        game.WaitFor("Pibbo over the panel", [&] {
            return TheTutorialDisplay().ActiveTutorialID() == taught.followUp &&
                   Dialogs().ShownDialogIndex() == 0;
        });
        EXPECT_TRUE(game.IsShown(taught.panel));
        game.WaitFor("the words to end", [&] {
            if (Dialogs().ShownDialogIndex() >= 0) TapTheDialog();
            game.Wait(0.3);
            return !Dialogs().IsActive();
        });
        EXPECT_TRUE(TheTutorialDisplay().IsCompleted(taught.followUp));
    }
    game.WaitFor("the lesson to end", [&] { return !TheTutorialDisplay().HasActiveTutorial(); });

    RelaunchToTheMap();
    // Back on the map with the same level next, the button is not lifted again.
    EXPECT_FALSE(TheTutorialDisplay().HasActiveTutorial());
    EXPECT_TRUE(TheTutorialDisplay().IsCompleted(taught.lesson));
    EXPECT_TRUE(TheTutorialDisplay().IsCompleted(taught.liftedButton));
}

INSTANTIATE_TEST_SUITE_P(MapButtons, MenuLessons, ValuesIn(kMenuLessons));

/// The player taps the lifted shop button and quits straight away: the lesson stays learnt.
struct QuickQuit : MenuLessons {};

TEST_F(QuickQuit, ALessonEndedByTheLastTapBeforeQuittingIsNotShownAgain) {
    const MenuLesson& taught = kMenuLessons[0];
    auto& seen = game.Service<ITutorialDataHandler>();
    for (const char* lesson : {taught.lesson, taught.liftedButton})
        seen.SetTutorialState(lesson, 0);
    WinAndReturnToTheMap(taught.levelsWon);
    ReadUntilTheLiftedButton(taught.liftedButton);
    game.Tap(taught.button);
    // The window's close button: the frame that reads it is the last.
    Engine::Current().RequestQuit();
    game.Wait(EngineTest::kFrameSeconds / 2);
    RelaunchToTheMap();
    EXPECT_TRUE(TheTutorialDisplay().IsCompleted(taught.liftedButton)) << "the tapped lesson was lost";
    EXPECT_NE(TheTutorialDisplay().ActiveTutorialID(), taught.liftedButton) << "the button was lifted again";
}

/// "TutorialData/PlayWithAd" and its dialog, "DialogData/TutorialPlayWithAd".
constexpr const char* kPlayWithAd = "42e091db83204ff5a262f711406da7fd";

struct FreeBoosterLesson : MenuLessons {};

TEST_F(FreeBoosterLesson, ChoosingTheThirdLevelWithAVideoReadyPibboTellsOfTheFreeBoosterOnce) {
    game.Service<ITutorialDataHandler>().SetTutorialState(kPlayWithAd, 0);
    WinAndReturnToTheMap({"Orchard1"}, false);
    game.Wait(1);
    game.WaitFor("the map to move on to the third level", [&] {
        const MainScreenPanel* map = TheTutorialDisplay().GetMainScreenPanel();
        return map && !map->IsPlayingMapSequence();
    });
    game.WaitFor("a video to load", [&] { return game.Service<IAdHandler>().AdReady(); }, 20);
    std::vector<std::string> dialogs;
    MessageCenter::AddListener<MessageID::ShowDialog>(listener,
                                                      [&](const std::string& id) { dialogs.push_back(id); });

    game.Tap("FocusLevel");
    game.WaitFor("Pibbo over the level's panel", [&] { return Dialogs().ShownDialogIndex() == 0; });
    // The button that the words name shows once the panel has shown its charm.
    game.WaitFor("the free-booster button", [&] { return game.IsShown("StageSelect/PlayWithAd"); });
    EXPECT_TRUE(TheTutorialDisplay().IsCompleted(kPlayWithAd));
    ASSERT_EQ(dialogs.size(), 1u);
    ReadToTheEnd();

    // Chosen again, the level's panel comes without the words.
    game.Tap("StageSelect/Close");
    game.Wait(1);
    game.Tap("FocusLevel");
    game.WaitFor("the level's panel", [&] { return game.IsShown("StageSelect/PlayWithAd"); });
    game.Wait(1);
    EXPECT_FALSE(Dialogs().IsActive());
    EXPECT_EQ(dialogs.size(), 1u);
}

/// "TutorialData/MalletIntro", "TutorialData/MalletSelect" and "TutorialData/MalletTarget", the third
/// level's.
constexpr const char* kMalletLessons[] = {"430bcc1a4d63f5b47573acb5ee3a9a8a",
                                          "03c39614994cdb4281887c7ce638f324",
                                          "e99cabb56f5d73c7b7cb5052ea8e2a1e"};

TEST(BoosterLesson, TheThirdLevelLiftsTheMalletOnTheBarAndThenLetsItSmashAnyTile) {
    GameDriver game;
    BoardPlayer player(game);
    OpenTheFirstLevel(game);
    player.WaitForTheTurn();
    // A player who has not met the Mallet yet, in a level never won.
    auto& seen = game.Service<ITutorialDataHandler>();
    for (const char* lesson : kMalletLessons) {
        seen.SetTutorialState(lesson, 0);
    }
    const std::string third = LevelGuid("Orchard2");
    SceneManager::Current().Find<PuzzleLoader>()->PlayLevel(third);
    game.WaitFor(
        "the third level",
        [&] {
            return player.BoardsStarted() >= 2 && player.IsPlayersTurn() &&
                   game.Service<PuzzleGrid>().BoardData()->ObjectID() == third;
        },
        30);
    auto& dialogs = game.Service<DialogDisplay>();
    const std::uint64_t mallets = game.Service<IBackpackHandler>().GetQuantity(kMalletItem);

    // Three moves in, Pibbo brings the Mallet up, lifted above the dimmer with the hand on it.
    for (int move = 0; move < 3 && !dialogs.IsActive(); ++move) {
        player.Play(player.GoalMove());
        game.WaitUntil([&] { return dialogs.IsActive() || player.IsPlayersTurn(); });
    }
    game.WaitFor("the lifted Mallet", [&] {
        return TheTutorialDisplay().ActiveTutorialID() == kMalletLessons[1] && game.IsShown("Pointers/Hand");
    });
    game.Wait(1);
    game.Tap("Mallet");
    game.WaitFor("any tile to be offered",
                 [&] { return TheTutorialDisplay().ActiveTutorialID() == kMalletLessons[2]; });
    game.Wait(0.5);
    game.pointer.Tap(OnScreen(Int2{4, 4}));
    game.WaitFor("the lesson to end", [&] { return !TheTutorialDisplay().HasActiveTutorial(); });
    game.WaitFor("the dialog to close", [&] {
        if (dialogs.ShownDialogIndex() >= 0 && dialogs.PendingTutorialID().empty() &&
            game.IsShown("Advance")) {
            game.Tap("Advance");
        }
        game.Wait(0.3);
        return !dialogs.IsActive();
    });
    for (const char* lesson : kMalletLessons) {
        EXPECT_TRUE(TheTutorialDisplay().IsCompleted(lesson));
    }
    game.WaitFor("the Mallet to be spent",
                 [&] { return game.Service<IBackpackHandler>().GetQuantity(kMalletItem) == mallets - 1; });
    player.WaitForTheTurn();
}

TEST(BoosterLesson, ANewPlayersBarStaysShutThroughTheFirstLevelsUntilTheMalletLessonOpensIt) {
    GameDriver game;
    BoardPlayer player(game);
    OpenTheFirstLevel(game);
    player.WaitForTheTurn();
    auto& seen = game.Service<ITutorialDataHandler>();
    for (const char* lesson : kMalletLessons) {
        seen.SetTutorialState(lesson, 0);
    }
    const auto barIsOpen = [] { return SceneManager::Current().Find<PremiumItemDisplay>()->AllowBoosters(); };
    EXPECT_FALSE(barIsOpen()) << "the first level lets the Mallet be used before it is taught";

    int boards = 1;
    for (const char* level : {"Orchard1", "Orchard2"}) {
        const std::string guid = LevelGuid(level);
        SceneManager::Current().Find<PuzzleLoader>()->PlayLevel(guid);
        ++boards;
        game.WaitFor(
            level,
            [&] {
                return player.BoardsStarted() >= boards && player.IsPlayersTurn() &&
                       game.Service<PuzzleGrid>().BoardData()->ObjectID() == guid;
            },
            30);
        EXPECT_FALSE(barIsOpen()) << level << " lets the Mallet be used before it is taught";
    }

    // The third level's lesson is the one that opens it.
    auto& dialogs = game.Service<DialogDisplay>();
    for (int move = 0; move < 3 && !dialogs.IsActive(); ++move) {
        player.Play(player.GoalMove());
        game.WaitUntil([&] { return dialogs.IsActive() || player.IsPlayersTurn(); });
        if (!dialogs.IsActive()) EXPECT_FALSE(barIsOpen()) << "the bar opened before the lesson";
    }
    game.WaitFor("the Mallet's lesson", [&] { return dialogs.IsActive(); });
    EXPECT_TRUE(barIsOpen());
    EXPECT_TRUE(TheTutorialDisplay().IsCompleted(kMalletLessons[0]));
}

} // namespace
} // namespace varelon
