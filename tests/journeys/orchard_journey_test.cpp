#include "board/grid/puzzle_grid.h"
#include "board/hints/puzzle_strategy.h"
#include "board/input/grid_input.h"
#include "board/phases/grid_phase_manager.h"
#include "board_view/animation/grid_animator.h"
#include "core/messages/message_center.h"
#include "flow/levels/puzzle_loader.h"
#include "platform/library/encoding/digests.h"
#include "platform/library/encoding/hex.h"
#include "platform/render/camera.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

/// The centre of a cell on the screen.
Vec2 ScreenOf(Int2 cell) {
    return Camera::Main().WorldToScreen({cell.x + 0.5f, cell.y + 0.5f});
}

/// Plays a level of the orchard with the pointer, one suggested move at a time, until it is won.
class OrchardJourney : public testing::TestWithParam<const char*> {
public:
    OrchardJourney() {
        MessageCenter::AddListener<MessageID::MatchHintsAvailable>(
            listener, [this](const std::vector<MatchHint>& latest) { hints = latest; });
        MessageCenter::AddListener<MessageID::PuzzleVictory>(listener, [this] { won = true; });
    }

    PuzzleGrid& Board() {
        return game.Service<PuzzleGrid>();
    }

    /// Plays the level in place of the first one, from the title.
    void OpenBoard(const std::string& name) {
        OpenTheFirstLevel(game);
        if (name != "Orchard1")
            SceneManager::Current().Find<PuzzleLoader>()->PlayLevel(
                ToHex(Md5(AsBytes("PuzzleBoard/" + name))));
        game.WaitFor("the board", [&] {
            return SceneManager::Current().Active().Name() == "VarelonGrid" && Board().HasPuzzleBoardData();
        });
    }

    /// The move that works towards the level's first goal, as a player who reads the board would choose it.
    const MatchHint* GoalMove() {
        GridDecoratorStrategy glaze(GridDecoratorType::Barrier);
        glaze.Init(Board().Decorators());
        TileDecoratorStrategy lockboxes(TileDecoratorType::Lockbox);
        ObstacleStrategy obstacles;
        obstacles.Init(Board());
        DropstacleStrategy items;
        items.Init(Board());

        switch (Board().BoardData()->data.puzzleGoal.primaryGoal.objective) {
        case PuzzleObjective::Glaze:
            return glaze.GetMatch(hints);
        case PuzzleObjective::Jailbreak:
            return lockboxes.GetMatch(hints);
        case PuzzleObjective::IceCream:
        case PuzzleObjective::Homework:
            return obstacles.GetMatch(hints);
        case PuzzleObjective::ItemDrop:
            return items.GetMatch(hints);
        default:
            return nullptr;
        }
    }

    void PlayUntilWon() {
        for (int move = 0; move < 60 && !won; ++move) {
            game.WaitFor(
                "the player's turn",
                [&] {
                    const auto& animator = game.Service<GridAnimator>();
                    const bool playersTurn = game.Service<GridPhaseManager>().CurrentState() ==
                                             GridPhase{GridPhaseType::PlayerInput, false};
                    return won || (playersTurn && game.Service<GridInput>().InputEnabled() &&
                                   !animator.InAnimation() && animator.QueuedCount() == 0);
                },
                60);
            if (won) break;

            const MatchHint* hint = GoalMove();
            if (!hint) hint = game.Service<PuzzleStrategy>().GetStrategicMatch(hints);
            ASSERT_TRUE(hint) << "a move is left";
            game.pointer.Drag(ScreenOf(hint->swapDestination), ScreenOf(hint->swapTarget));
            game.Wait(0.5);
        }
        game.WaitFor("the victory", [&] { return won; }, 60);
    }

    GameDriver game;
    Owner listener;
    std::vector<MatchHint> hints;
    bool won = false;
};

TEST_P(OrchardJourney, ALevelOfEachKindIsWonByDraggingTiles) {
    OpenBoard(GetParam());
    PlayUntilWon();
    EXPECT_GE(Board().MoveCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, OrchardJourney,
                         testing::Values("Orchard1", "Orchard2", "Orchard3", "Orchard4", "Orchard5",
                                         "Orchard6", "Orchard7"));

} // namespace
} // namespace varelon
