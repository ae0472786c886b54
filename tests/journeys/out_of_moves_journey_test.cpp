#include "backend/caches/record_handlers.h"
#include "board/goals/puzzle_goal_keeper.h"
#include "board/grid/puzzle_grid.h"
#include "board/hints/match_hint.h"
#include "board/input/grid_input.h"
#include "board/phases/grid_phase.h"
#include "board_view/animation/grid_animator.h"
#include "core/messages/message_center.h"
#include "flow/loading/scene_loader.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/camera.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

using State = PuzzleGoalKeeper::PuzzleGoalState;

class OutOfMovesJourney : public testing::Test {
protected:
    void OpenTheFirstLevel() {
        MessageCenter::AddListener<MessageID::MatchHintsAvailable>(
            owner, [this](const std::vector<MatchHint>& offered) { hints = offered; });
        MessageCenter::AddListener<MessageID::GridPhaseUpdated>(owner, [this](const GridPhase& phase) {
            playersTurn = phase.Type == GridPhaseType::PlayerInput && !phase.IsCompleted;
        });
        varelon::OpenTheFirstLevel(game);
        WaitForTheTurn();
    }

    PuzzleGoalKeeper& Keeper() {
        return game.Service<PuzzleGoalKeeper>();
    }

    void WaitForTheTurn() {
        game.WaitFor("the player's turn", [this] {
            auto& animator = game.Service<GridAnimator>();
            return playersTurn && !hints.empty() && game.Service<GridInput>().InputEnabled() &&
                   !animator.InAnimation() && animator.QueuedCount() == 0 &&
                   game.Service<PuzzleGrid>().HasPuzzleBoardData();
        });
    }

    /// Leaves one turn, and plays it with the finger.
    void PlayTheLastMove() {
        MessageCenter::QueueMessage<MessageID::AddTurns>(1 - static_cast<int>(Keeper().TurnsLeft()));
        game.Wait(0.2);
        ASSERT_EQ(Keeper().TurnsLeft(), 1u);
        const MatchHint move = hints.front();
        hints.clear();
        const auto at = [](Int2 cell) { return Camera::Main().WorldToScreen(Vec2(cell) + Vec2(0.5f)); };
        game.pointer.Down(at(move.swapDestination));
        game.pointer.MoveTo(at(move.swapTarget), 6);
        game.pointer.Up();
        game.WaitFor("the offer of more moves", [this] { return game.IsShown("GiveUp"); }, 20);
        game.Wait(1);
    }

    GameDriver game;
    Owner owner;
    std::vector<MatchHint> hints;
    bool playersTurn = false;
};

TEST_F(OutOfMovesJourney, APlayerPaysToGoOnThenGivesUpAndTriesAgain) {
    OpenTheFirstLevel();
    const std::uint32_t levelTurns = Keeper().TurnsLeft();

    PlayTheLastMove();
    EXPECT_EQ(Keeper().LevelState(), State::OutOfMoves);
    auto& wallet = game.Service<IWalletHandler>();
    const std::uint64_t gems = wallet.GetData().basicCurrency;
    const std::string price = game.TextOf("PayGems");
    ASSERT_EQ(price.front(), '-');
    const std::uint64_t cost = std::stoull(price.substr(1));
    ASSERT_GE(gems, cost) << "a new player can afford one continue";
    game.Tap("PayGems");
    game.WaitFor("the moves", [this] { return Keeper().LevelState() == State::WaitingForMove; });
    EXPECT_EQ(Keeper().TurnsLeft(), 5u);
    EXPECT_FALSE(game.IsShown("GiveUp"));
    game.WaitFor("the payment", [&] { return wallet.GetData().basicCurrency == gems - cost; }, 10);
    WaitForTheTurn();

    PlayTheLastMove();
    game.Tap("GiveUp");
    game.WaitFor("the defeat panel", [this] { return game.IsShown("TryAgain"); }, 10);
    game.Wait(1);
    EXPECT_FALSE(game.IsShown("GiveUp"));
    game.Tap("TryAgain");
    game.WaitFor("the level again", [&] {
        return Keeper().LevelState() == State::WaitingForMove && Keeper().TurnsLeft() == levelTurns;
    });
    WaitForTheTurn();
    EXPECT_FALSE(game.IsShown("TryAgain"));
}

TEST_F(OutOfMovesJourney, APlayerWhoGivesUpCanLeaveForTheMap) {
    OpenTheFirstLevel();
    PlayTheLastMove();
    game.Tap("GiveUp");
    game.WaitFor("the defeat panel", [this] { return game.IsShown("Exit"); }, 10);
    game.Wait(1);
    game.Tap("Exit");
    game.WaitFor("the map", [this] { return game.IsShown("Map/View"); }, 20);
    EXPECT_EQ(SceneManager::Current().Active().Name(), SceneLoader::kMenuScene);
}

} // namespace
} // namespace varelon
