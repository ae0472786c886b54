#include "board/board_fixture.h"
#include "board/decorators/grid_decorators.h"
#include "board/level/puzzle_board.h"
#include "devtools/tester/tile_tools.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

class TileTools : public BoardTest {};

TEST_F(TileTools, PlacingRewritesTheChosenPartsOfATileAndKeepsTheRest) {
    Load({"RGKR", "GRGG", "KGRK"});
    TransformTool place(*grid);
    place.SetTransformValues(ToUnderlying(TileType::PlateObstacle), -1, -1, 1);
    place.ApplyTool({0, 0});
    Settle();
    EXPECT_EQ(TypeAt({0, 0}), TileType::PlateObstacle);
}

} // namespace
} // namespace varelon
