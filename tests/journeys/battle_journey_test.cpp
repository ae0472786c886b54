/*
 * Plays the level Orchard8 to a win and counts the enemy's actions through the message sent as
 * each completes. One test also checks what the board shows of the enemy before the first move;
 * the other repeats the level under three seeds and sets bounds on the moves it takes.
 */
#include "board/grid/puzzle_grid.h"
#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "support/game/board_player.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

TEST(BattleJourney, TheOrchardsEnemyShowsItselfAttacksAndIsBeatenByDraggingTiles) {
    GameDriver game;
    BoardPlayer player{game};
    Owner listener;
    int actions = 0;
    std::vector<Int2> lastTargets;
    MessageCenter::AddListener<MessageID::EnemyActionComplete>(listener,
                                                               [&](const std::vector<Int2>& targets) {
                                                                   ++actions;
                                                                   // Overwritten at each action, so the check after the
                                                                   // win sees only the tiles of the last one.
                                                                   lastTargets = targets;
                                                               });

    OpenLevel(game, "Orchard8");
    player.WaitForTheTurn();
    // The enemy's own face in the turn counter's frame, its moves to go and its health.
    game.Find("PortraitAnchor/enemy-portrait-fizzwick");
    EXPECT_EQ(game.TextOf("EnemyTurns/Turns"), "3");
    game.Find("EnemyHealth/HealthMeter");

    player.PlayUntilWon();
    EXPECT_TRUE(player.Won());
    EXPECT_GE(actions, 1) << "the enemy acted at least once before it was beaten";
    EXPECT_FALSE(lastTargets.empty()) << "its bubbles jailed tiles";
}

TEST(BattleJourney, TheOrchardsEnemyHoldsOutForMostOfTheLevelButACarefulPlayerBeatsIt) {
    for (const std::uint64_t seed : {3, 5, 2}) {
        SCOPED_TRACE(seed);
        // Each seed gets a new game, player and counter, so no moves or actions carry over from
        // the run before.
        GameDriver game({540, 960}, seed);
        BoardPlayer player{game};
        Owner listener;
        int actions = 0;
        MessageCenter::AddListener<MessageID::EnemyActionComplete>(
            listener, [&](const std::vector<Int2>& /*targets*/) { ++actions; });

        OpenLevel(game, "Orchard8");
        player.WaitForTheTurn();
        player.PlayUntilWon(24);
        EXPECT_TRUE(player.Won());
        // Beaten with a few of the 24 moves to spare, after the enemy jailed tiles again and again.
        EXPECT_GE(player.MovesMade(), 12);
        // With the limit of 24 this leaves at least two moves unused; the lower bound of 12 fails
        // if the enemy falls too soon.
        EXPECT_LE(player.MovesMade(), 22);
        EXPECT_GE(actions, 3);
    }
}

} // namespace
} // namespace varelon
