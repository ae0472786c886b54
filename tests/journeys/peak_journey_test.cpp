#include "board/grid/puzzle_grid.h"
#include "core/messages/message_center.h"
#include "support/game/board_player.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace varelon {
namespace {

const std::set<std::string> kBattles = {"Peak1", "Peak5", "Peak8", "Peak11", "Peak13", "Peak15"};

/// Plays a level of the peak with the pointer, one move towards its goals at a time, until it is won, on the
/// peak's own backdrop. These are the hardest levels of the game and the moves are chosen with no look
/// ahead, so the player gives up and tries again when the moves run out, as a player would, a few times.
class PeakJourney : public testing::TestWithParam<const char*> {
public:
    GameDriver game;
    BoardPlayer player{game};
};

TEST_P(PeakJourney, ALevelIsWonByDraggingTilesUnderThePeaksSky) {
    constexpr int kMostTries = 4;
    Owner listener;
    int enemyActions = 0;
    MessageCenter::AddListener<MessageID::EnemyActionComplete>(
        listener, [&](const std::vector<Int2>& /*targets*/) { ++enemyActions; });

    OpenLevel(game, GetParam());
    player.WaitForTheTurn(60);
    game.Find("Peak/InSky");
    ASSERT_TRUE(player.WinWithinTries(kMostTries)) << "the level ran out of moves at every try";
    EXPECT_GE(player.Board().MoveCount(), 2);
    if (kBattles.contains(GetParam())) EXPECT_GE(enemyActions, 1) << "the enemy acted before it was beaten";
}

INSTANTIATE_TEST_SUITE_P(Levels, PeakJourney,
                         testing::Values("Peak0", "Peak1", "Peak2", "Peak3", "Peak4", "Peak5", "Peak6",
                                         "Peak7", "Peak8", "Peak9", "Peak10", "Peak11", "Peak12", "Peak13",
                                         "Peak14", "Peak15"));

} // namespace
} // namespace varelon
