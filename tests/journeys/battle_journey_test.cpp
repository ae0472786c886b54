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

} // namespace
} // namespace varelon
