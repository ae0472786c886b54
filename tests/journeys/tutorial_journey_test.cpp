#include "board/grid/puzzle_grid.h"
#include "core/messages/message_center.h"
#include "flow/loading/scene_loader.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/camera.h"
#include "platform/widgets/controls/button.h"
#include "scenes/board/board_scene.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "support/game/tutorial_stage.h"
#include "ui/dialogs/dialog_display.h"
#include "ui/tutorials/tutorial_display.h"
#include "ui/tutorials/tutorial_grid_display.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

/// "TutorialData/FirstSwapIntro" and "TutorialData/FirstSwap", which the first level asks for.
constexpr const char* kFirstSwapIntro = "12cac1be7aa5c6416a7eea94de81dc09";
constexpr const char* kFirstSwap = "052e3bf594036322de60384342f89ca4";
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
    FirstLessons() {
        OpenTheFirstLevel(game, Lessons::Taken);
        MessageCenter::AddListener<MessageID::TileMoved>(listener, [this] { ++moves; });
    }

    DialogDisplay& Dialogs() {
        return game.Service<DialogDisplay>();
    }

    /// A tap on the dialog, which goes on to its next line.
    void TapTheDialog() {
        if (game.IsShown("Advance")) game.Tap("Advance");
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

    GameDriver game;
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
    game.WaitFor("the Play button", [&] {
        return game.IsShown("StageSelect/Play") &&
               game.Find("StageSelect/Play").Require<Button>().IsInteractable();
    });
    game.Tap("StageSelect/Play");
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

} // namespace
} // namespace varelon
