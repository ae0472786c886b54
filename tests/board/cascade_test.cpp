#include "board/board_fixture.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

using Text = std::vector<std::string>;

class Cascade : public BoardTest {};

TEST_F(Cascade, AMatchOfThreeBreaksAndTheTilesAboveFall) {
    Load({"GKP", "KGK", "RRK", "KPR"});
    const auto& chains = Record<MessageID::TileChain>();
    const auto& moves = Record<MessageID::TileMoved>();

    EXPECT_TRUE(Swap({2, 0}, {2, 1}));

    EXPECT_EQ(Rows(), (Text{"...", "GKP", "KGK", "KPK"}));
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0].ChainCount, 1);
    EXPECT_EQ(scores->CurrentScore(), 90u);
    EXPECT_EQ(moves, std::vector<int>{1});
}

TEST_F(Cascade, ASwapThatMatchesNothingIsRefusedAndNotCounted) {
    Load({"GKP", "KGK", "RPK", "KPR"});
    const auto& moves = Record<MessageID::TileMoved>();

    EXPECT_FALSE(Swap({0, 0}, {1, 0}));

    EXPECT_EQ(Rows(), (Text{"GKP", "KGK", "RPK", "KPR"}));
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(grid->ChainCount(), 0);
    EXPECT_EQ(grid->Mover().SwapOrigin(), INVALID_TILE);
}

} // namespace
} // namespace varelon
