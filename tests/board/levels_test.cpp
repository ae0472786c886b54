/*
 * Loads each listed level from the packed data bundle, runs it on a real grid and checks that it
 * is playable from the start. A level passes if it opens with no ready-made match, offers at least
 * one move without a shuffle, and has a primary goal with something left to do. The level name is
 * the test parameter, so each level passes or fails by itself.
 */
#include "board/board_assets.h"
#include "board/board_fixture.h"
#include "board/goals/goals.h"
#include "content/bundles/data_bundle.h"
#include "platform/engine/bundles/asset_bundle.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

class PackedLevel : public BoardTest, public testing::WithParamInterface<const char*> {};

TEST_P(PackedLevel, StartsWithoutAMatchWithAMoveAndWithItsGoalStillToMeet) {
    RegisterBoardAssets();
    const auto bundle = DataBundle::OpenPacked();
    const auto level = bundle->Load<PuzzleBoard>(DataBundle::AssetPath("PuzzleBoard", GetParam()));
    ASSERT_TRUE(level);
    // Both records are taken before RunBoard, because the shuffle and the hints they watch for
    // would be sent while the board starts.
    const auto& shuffles = Record<MessageID::AutoShuffle>();
    const auto& hints = Record<MessageID::MatchHintsAvailable>();

    grid->RunBoard(level);
    Step();

    EXPECT_TRUE(grid->GetAllMatchesInGrid().empty());
    // Drops what the search above left in the matcher's cache.
    grid->Matcher().ClearMatchCache();
    EXPECT_TRUE(shuffles.empty());
    ASSERT_FALSE(hints.empty());
    EXPECT_FALSE(hints.back().empty());

    GoalFactory goals(*grid);
    // The level's own primary goal both chooses the goal type and initialises it, after the board
    // is running, so that it counts real tiles.
    const auto goal = goals.CreateGoalFromType(level->data.puzzleGoal.primaryGoal);
    goal->Init(level->data.puzzleGoal.primaryGoal);
    EXPECT_FALSE(goal->IsComplete());
    EXPECT_GT(goal->Required(), 0u);
    goal->Cleanup();
}

// Levels are named one by one, with gaps at 8, 11 and 13, so a new level is not tested until it is
// added here.
INSTANTIATE_TEST_SUITE_P(Orchard, PackedLevel,
                         testing::Values("Orchard1", "Orchard2", "Orchard3", "Orchard4", "Orchard5",
                                         "Orchard6", "Orchard7", "Orchard9", "Orchard10", "Orchard12",
                                         "Orchard14"));
INSTANTIATE_TEST_SUITE_P(Harbour, PackedLevel,
                         testing::Values("Harbour0", "Harbour1", "Harbour2", "Harbour3", "Harbour4",
                                         "Harbour5", "Harbour6", "Harbour7", "Harbour8", "Harbour9",
                                         "Harbour10", "Harbour11", "Harbour12", "Harbour13", "Harbour14",
                                         "Harbour15"));
INSTANTIATE_TEST_SUITE_P(Peak, PackedLevel,
                         testing::Values("Peak0", "Peak1", "Peak2", "Peak3", "Peak4", "Peak5", "Peak6",
                                         "Peak7", "Peak8", "Peak9", "Peak10", "Peak11", "Peak12", "Peak13",
                                         "Peak14", "Peak15"));

} // namespace
} // namespace varelon
