/*
 * Checks how hard a clear hits the board, which steps of a cascade hit, and that the board node
 * really shakes and comes back. The first two are plain function calls over tables of values. The
 * last plays real moves through the view fixture while watching the board node's position and the
 * burst node that appears beneath it.
 */
#include "board_view/effects/board_impact.h"
#include "board_view_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace varelon {
namespace {

TEST(BoardImpact, OnlyClearsThatCombineOrTakeAColourHit) {
    struct Case {
        const char* name;
        TileType breakType;
        float strength;
    };
    // CrossClear alone gives 0 but RowClear | ColumnClear gives 0.6, so a cross must stay distinct
    // from two lines joined.
    const Case cases[] = {
        {"a lone row", TileType::RowClear, 0},
        {"a lone box", TileType::BoxClear, 0},
        {"a cross from an L", TileType::CrossClear, 0},
        {"two lines together", TileType::RowClear | TileType::ColumnClear, 0.6f},
        {"a doubled line", TileType::Double | TileType::ColumnClear, 0.6f},
        {"a colour clear", TileType::ColorClear, 0.8f},
        {"a colour clear with a line", TileType::ColorClear | TileType::RowClear, 1},
        {"two colour clears", TileType::ColorClear | TileType::Double, 1},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ImpactOfClear(c.breakType), c.strength) << c.name;
}

TEST(BoardImpact, ACascadeHitsAtItsFourthStepAndEverySecondOneAfter) {
    // The step of each broken tile, over two moves; many tiles break at each step.
    const int steps[] = {1, 1, 2, 3, 4, 4, 5, 6, 6, 7, 8, 1, 2, 3, 4};
    std::vector<int> hits;
    // Carried from call to call, this is what lets repeats be told from new steps: the second 4
    // and the second 6 add no hit, and after the fall from 8 to 1 step 4 hits again.
    int lastHit = 0;
    for (const int step : steps) {
        if (CascadeStepHits(step, lastHit)) hits.push_back(step);
    }
    EXPECT_THAT(hits, testing::ElementsAre(4, 6, 8, 4));
}

class BoardImpactTest : public BoardViewTest {
public:
    BoardImpactTest() : board(AddNode("Board")) {
        board.SetPosition(kRest);
        board.Add<BoardImpact>();
        Step();
    }

    /// Plays the move and follows the board until it is at rest: how far it strayed, and whether sparks flew.
    std::pair<float, bool> Follow(Int2 origin, Int2 destination) {
        EXPECT_TRUE(grid->TrySwapTiles(origin, destination, true));
        float farthest = 0;
        bool sparks = false;
        EXPECT_TRUE(StepUntil(
            [&] {
                // The predicate samples as well as waits, so the farthest point and the sparks are
                // caught while the move plays, not after it.
                farthest = std::max(farthest, glm::length(board.Position() - kRest));
                sparks = sparks || board.Find("ImpactBurst");
                return !animator->InAnimation() && animator->QueuedCount() == 0 && !board.Find("ImpactBurst");
            },
            10));
        // Further steps let any remaining motion die out, since the caller compares the final
        // position with kRest exactly.
        Step(60);
        return {farthest, sparks};
    }

    // Away from the origin, so a board put back at zero would not pass for one put back at rest.
    static constexpr Vec3 kRest{1, 2, 0};
    Node& board;
};

TEST_F(BoardImpactTest, AColourClearSwappedWithALineShakesTheBoardAndPutsItBack) {
    Load({"GKPK", "GcrP", "KRPG", "PGKR"}, {{'c', Tile(TileColor::None, TileType::ColorClear)},
                                            {'r', Tile(TileColor::Red, TileType::RowClear)}});
    const auto [farthest, sparks] = Follow({1, 2}, {2, 2});

    EXPECT_GT(farthest, 0.02f);
    EXPECT_TRUE(sparks);
    EXPECT_EQ(board.Position(), kRest);
}

TEST_F(BoardImpactTest, APlainMatchLeavesTheBoardStill) {
    Load({"GKPY", "KGKO", "RRKY", "KPRG"});
    // Swapping the R at (2, 0) with the K above it turns "RRKY" into "RRRY", a plain run of three.
    const auto [farthest, sparks] = Follow({2, 0}, {2, 1});

    EXPECT_EQ(farthest, 0);
    EXPECT_FALSE(sparks);
}

} // namespace
} // namespace varelon
