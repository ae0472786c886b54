/*
 * Drives one level until its moves run out, then follows the ways on from there: paying gems to
 * continue, giving up to retry, giving up for the map, and a game-over panel queued by message.
 * Input goes through the driver's taps, while the goal keeper, the wallet and the scene manager
 * are read directly to confirm what each panel did. Every test has its own fixture, so no spent
 * gems or moves carry over between them.
 */
#include "backend/caches/record_handlers.h"
#include "board/goals/puzzle_goal_keeper.h"
#include "core/messages/message_center.h"
#include "core/messages/panel_type.h"
#include "flow/loading/scene_loader.h"
#include "platform/engine/scene_manager.h"
#include "support/game/board_player.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

using State = PuzzleGoalKeeper::PuzzleGoalState;

/// A level that no single move wins, so that its moves can run out.
constexpr const char* kLevel = "Orchard1";

class OutOfMovesJourney : public testing::Test {
protected:
    PuzzleGoalKeeper& Keeper() {
        return game.Service<PuzzleGoalKeeper>();
    }

    GameDriver game;
    BoardPlayer player{game};
};

TEST_F(OutOfMovesJourney, APlayerPaysToGoOnThenGivesUpAndTriesAgain) {
    OpenLevel(game, kLevel);
    player.WaitForTheTurn();
    // Read before any move is made, so it is the level's full allowance, against which the retry
    // is compared below.
    const std::uint32_t levelTurns = Keeper().TurnsLeft();

    player.PlayTheLastTurn();
    game.Wait(1);
    EXPECT_EQ(Keeper().LevelState(), State::OutOfMoves);
    auto& wallet = game.Service<IWalletHandler>();
    const std::uint64_t gems = wallet.GetData().basicCurrency;
    const std::string price = game.TextOf("PayGems");
    ASSERT_EQ(price.front(), '-');
    // The label shows the price as a deduction: "-90" would give 90 once its first character is
    // dropped. The check above makes sure that character is the minus and not a digit.
    const std::uint64_t cost = std::stoull(price.substr(1));
    ASSERT_GE(gems, cost) << "a new player can afford one continue";
    game.Tap("PayGems");
    game.WaitFor("the moves", [this] { return Keeper().LevelState() == State::WaitingForMove; });
    EXPECT_EQ(Keeper().TurnsLeft(), 5u);
    EXPECT_FALSE(game.IsShown("GiveUp"));
    // The balance is polled apart from the moves, with its own limit. Waiting for the exact
    // difference means a double charge would time out here.
    game.WaitFor("the payment", [&] { return wallet.GetData().basicCurrency == gems - cost; }, 10);

    player.PlayTheLastTurn();
    game.Wait(1);
    game.Tap("GiveUp");
    game.WaitFor("the defeat panel", [this] { return game.IsShown("TryAgain"); }, 10);
    game.Wait(1);
    EXPECT_FALSE(game.IsShown("GiveUp"));
    game.Tap("TryAgain");
    game.WaitFor("the level again", [&] {
        // The state alone would not prove a restart, since the paid continue also led to
        // WaitingForMove, but with 5 turns. The full count shows that the level began anew.
        return Keeper().LevelState() == State::WaitingForMove && Keeper().TurnsLeft() == levelTurns;
    });
    player.WaitForTheTurn();
    EXPECT_FALSE(game.IsShown("TryAgain"));
}

TEST_F(OutOfMovesJourney, APlayerWhoGivesUpCanLeaveForTheMap) {
    OpenLevel(game, kLevel);
    player.PlayTheLastTurn();
    game.Wait(1);
    game.Tap("GiveUp");
    game.WaitFor("the defeat panel", [this] { return game.IsShown("Exit"); }, 10);
    game.Wait(1);
    game.Tap("Exit");
    game.WaitFor("the map", [this] { return game.IsShown("Map/View"); }, 20);
    EXPECT_EQ(SceneManager::Current().Active().Name(), SceneLoader::kMenuScene);
}

TEST_F(OutOfMovesJourney, TheGameOverPanelLeadsBackToTheMap) {
    OpenLevel(game, kLevel);
    MessageCenter::QueueMessage<MessageID::PresentScreen>(PanelType::GameOver);
    game.WaitFor("the game-over panel", [this] { return game.IsShown("GameOverExit"); }, 10);
    game.Wait(1);
    game.Tap("GameOverExit");
    game.WaitFor("the map", [this] { return game.IsShown("Map/View"); }, 20);
    EXPECT_EQ(SceneManager::Current().Active().Name(), SceneLoader::kMenuScene);
}

} // namespace
} // namespace varelon
