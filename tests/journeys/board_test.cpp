#include "board/goals/puzzle_goal_keeper.h"
#include "board/grid/puzzle_grid.h"
#include "board/hints/match_hint.h"
#include "board/input/grid_input.h"
#include "board/phases/grid_phase.h"
#include "board_view/animation/grid_animator.h"
#include "board_view/graphics/puzzle_tile_graphic.h"
#include "board_view/hints/tile_hint_display.h"
#include "core/messages/message_center.h"
#include "platform/engine/scene_manager.h"
#include "platform/library/random.h"
#include "platform/render/camera.h"
#include "scenes/board/board_scene.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

class BoardJourney : public testing::Test {
protected:
    void OpenTheFirstLevel() {
        MessageCenter::AddListener<MessageID::MatchHintsAvailable>(
            owner, [this](const std::vector<MatchHint>& offered) { hints = offered; });
        MessageCenter::AddListener<MessageID::TileMoved>(owner, [this](int moves) {
            movesMade = moves;
            playersTurn = false;
        });
        MessageCenter::AddListener<MessageID::GridPhaseUpdated>(owner, [this](const GridPhase& phase) {
            playersTurn = phase.Type == GridPhaseType::PlayerInput && !phase.IsCompleted;
        });
        varelon::OpenTheFirstLevel(game);
        WaitForTheTurn();
    }

    PuzzleGrid& Grid() {
        return game.Service<PuzzleGrid>();
    }

    void WaitForTheTurn() {
        game.WaitFor("the player's turn", [this] {
            auto& animator = game.Service<GridAnimator>();
            return playersTurn && !hints.empty() && game.Service<GridInput>().InputEnabled() &&
                   !animator.InAnimation() && animator.QueuedCount() == 0 && Grid().HasPuzzleBoardData();
        });
    }

    Vec2 ScreenPointOf(Int2 cell) {
        return Camera::Main().WorldToScreen(Vec2(cell) + Vec2(0.5f));
    }

    /// Drags the tile of one cell onto the other, as a finger would.
    void Drag(Int2 from, Int2 to) {
        game.pointer.Down(ScreenPointOf(from));
        game.pointer.MoveTo(ScreenPointOf(to), 6);
        game.pointer.Up();
    }

    void ExpectViewFollowsModel() {
        for (IPuzzleTile* tile : Grid().GetAllTiles(false)) {
            const auto* view = PuzzleTileGraphic::Of(tile);
            ASSERT_NE(view, nullptr) << tile->ToString();
            EXPECT_TRUE(view->GetNode().IsActiveInScene()) << tile->ToString();
            EXPECT_TRUE(view->GraphicParent().IsActive()) << tile->ToString() << " is hidden";
            EXPECT_EQ(Int2(view->GetNode().Position()), tile->Position()) << tile->ToString();
            EXPECT_NE(view->BaseGraphic(), nullptr) << tile->ToString() << " has no art";
        }
    }

    GameDriver game;
    Owner owner;
    std::vector<MatchHint> hints;
    int movesMade = 0;
    bool playersTurn = false;
};

TEST_F(BoardJourney, AMoveDraggedByTheFingerIsPlayedAndShown) {
    OpenTheFirstLevel();
    ExpectViewFollowsModel();

    const MatchHint move = hints.front();
    Drag(move.swapDestination, move.swapTarget);
    game.WaitFor("the move to count", [this] { return movesMade == 1; });
    WaitForTheTurn();

    ExpectViewFollowsModel();
    EXPECT_EQ(game.TextOf("MovesCount"), "24");
    EXPECT_EQ(game.Service<GridInput>().LockCount(), 0);
}

TEST_F(BoardJourney, APlayerWhoWaitsIsShownAMoveThatAMoveTakesAway) {
    OpenTheFirstLevel();
    auto& hint = game.Service<TileHintDisplay>();
    EXPECT_FALSE(hint.IsShowingHint());
    game.WaitFor("the hint", [&hint] { return hint.IsShowingHint(); }, 8);
    EXPECT_FALSE(hint.HintTiles().empty());

    const MatchHint move = hints.front();
    Drag(move.swapDestination, move.swapTarget);
    game.WaitFor("the move to count", [this] { return movesMade == 1; });
    WaitForTheTurn();
    EXPECT_FALSE(hint.IsShowingHint()) << "the next turn's hint waits again";
}

TEST_F(BoardJourney, AfterEachMoveOfALongPlayTheViewAgreesWithTheModel) {
    OpenTheFirstLevel();
    Random chance(7);
    for (int turn = 1; turn <= 12 && game.Service<PuzzleGoalKeeper>().LevelState() ==
                                         PuzzleGoalKeeper::PuzzleGoalState::WaitingForMove;
         ++turn) {
        SCOPED_TRACE(turn);
        const MatchHint move = hints[static_cast<std::size_t>(chance.Next(static_cast<int>(hints.size())))];
        hints.clear();
        Drag(move.swapDestination, move.swapTarget);
        game.WaitFor("the move to count", [this, turn] { return movesMade == turn; });
        WaitForTheTurn();
        ExpectViewFollowsModel();
        EXPECT_EQ(game.Service<GridInput>().LockCount(), 0) << "an input lock was left";
    }
}

} // namespace
} // namespace varelon
