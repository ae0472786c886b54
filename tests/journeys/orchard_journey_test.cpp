#include "board/grid/puzzle_grid.h"
#include "support/game/board_player.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

/// Plays a level of the orchard with the pointer, one move towards its goal at a time, until it is won. The
/// moves are chosen with no look ahead, so a level may run out of them; the player then gives up and tries
/// again, as a player would, a few times at most.
class OrchardJourney : public testing::TestWithParam<const char*> {
public:
    GameDriver game;
    BoardPlayer player{game};
};

TEST_P(OrchardJourney, ALevelOfEachKindIsWonByDraggingTiles) {
    constexpr int kMostTries = 3;
    OpenLevel(game, GetParam());
    ASSERT_TRUE(player.WinWithinTries(kMostTries)) << "the level ran out of moves at every try";
    EXPECT_GE(player.Board().MoveCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, OrchardJourney,
                         testing::Values("Orchard1", "Orchard2", "Orchard3", "Orchard4", "Orchard5",
                                         "Orchard6", "Orchard7", "Orchard8", "Orchard9", "Orchard10",
                                         "Orchard11", "Orchard12", "Orchard13", "Orchard14", "Orchard15"));

} // namespace
} // namespace varelon
