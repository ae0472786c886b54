/*
 * Pins down how a tile's colour, kind, decorator and life pack into integers and compare, how
 * kinds and colours combine as bit flags, and what weighted picks and shuffles may do. The value
 * and flag checks need no board. The shuffle checks load a text board through the fixture and then
 * work on clones of its grid.
 */
#include "board/board_fixture.h"
#include "board/tiles/tile_data.h"
#include "board/tiles/tile_extensions.h"
#include "board/workers/board_shuffler.h"
#include "board/workers/tile_matcher.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

TEST(TileValues, ATileIdHoldsColourKindDecoratorAndLife) {
    const TileData red = TileData::GetData(TileColor::Red, TileType::Basic, TileDecoratorType::None, 1);
    EXPECT_EQ(red.PackTileData(), 0x01000101u);
    EXPECT_EQ(TileData(0x01000101u), red);
    EXPECT_EQ(red.GetHashCode(), red.PackTileData());

    const TileData locked{TileColor::Yellow, TileType::RowClear, TileDecoratorType::Lockbox, 3};
    // Decorator and life are read from a tile rebuilt out of the packed number, so both must
    // survive the round trip.
    EXPECT_EQ(TileData(locked.PackTileData()).decorator, TileDecoratorType::Lockbox);
    EXPECT_EQ(TileData(locked.PackTileData()).tileLife, 3);
    EXPECT_EQ(locked.Packed64(), 0x0000'03'11'0004'00'20ull);
}

TEST(TileValues, LivesAboveSevenDoNotTellValuesApart) {
    // Lives 1 and 9 differ by eight and compare equal, while 1 and 2 do not.
    EXPECT_EQ(TileData(TileColor::Red, TileType::Basic, TileDecoratorType::None, 1),
              TileData(TileColor::Red, TileType::Basic, TileDecoratorType::None, 9));
    EXPECT_NE(TileData(TileColor::Red, TileType::Basic, TileDecoratorType::None, 1),
              TileData(TileColor::Red, TileType::Basic, TileDecoratorType::None, 2));
}

TEST(TileValues, ATileIsWrittenByItsNames) {
    EXPECT_EQ(TileData(TileColor::Green, TileType::ColorClear, TileDecoratorType::Jail, 2).ToString(),
              "(Green, ColorClear, Jail)");
}

TEST(TileValues, TheDefaultSpawnListHoldsTheSixColours) {
    const auto tiles = TileListUtilities::GetDefaultTileList();
    ASSERT_EQ(tiles.size(), 6u);
    EXPECT_EQ(tiles[0].tileData, TileSets::BasicTileData[0]);
    EXPECT_EQ(tiles[5].tileData.tileColor, TileColor::Yellow);
    EXPECT_EQ(tiles[5].weight, 1.0f);
}

} // namespace
} // namespace varelon

namespace varelon {
namespace {

TEST(TileFlags, KindsAreCountedSplitAndTestedByTheirBits) {
    using TileExtensions::GetTypeMatchCount;
    using TileExtensions::IsMultiType;
    EXPECT_EQ(GetTypeMatchCount(TileType::RowClear, TileType::BoxClear), 1);
    // RowClear and BoxClear have one bit in common, as the line above shows, so their union counts
    // three: the shared bit is counted once.
    EXPECT_EQ(GetTypeMatchCount(TileType::RowClear | TileType::BoxClear, TileType::Any), 3);
    EXPECT_FALSE(IsMultiType(TileType::Basic));
    EXPECT_TRUE(IsMultiType(TileType::CollectItem));
    // Vectors compare in order, so the split must give ColumnClear before ColorClear.
    EXPECT_EQ(TileExtensions::SplitMultiType(TileType::ColumnClear | TileType::ColorClear),
              (std::vector<TileType>{TileType::ColumnClear, TileType::ColorClear}));
    EXPECT_TRUE(TileExtensions::IsTypeMatch(TileType::Empty, TileType::Empty));
    EXPECT_FALSE(TileExtensions::IsColorMatch(TileColor::None, TileColor::Red));
    EXPECT_FALSE(TileExtensions::IsMultiColor(TileColor::Red));
    EXPECT_TRUE(TileExtensions::IsMultiColor(TileColor::Red | TileColor::Green));
}

TEST(TileFlags, APickByWeightPassesOverEntriesOfNoWeightAndGivesNothingFromAnEmptyList) {
    EXPECT_EQ(TileExtensions::GetRandomTile({}), TileData());
    // The entry of weight 0 stands first, so a pick that took the first entry without looking at
    // its weight would fail. The draw is random, hence the twenty repeats.
    const std::vector<WeightedTileData> list = {{TileSets::BasicTileData[0], 0},
                                                {TileSets::BasicTileData[1], 1}};
    for (int draw = 0; draw < 20; ++draw) {
        EXPECT_EQ(TileExtensions::GetRandomTile(list), TileSets::BasicTileData[1]);
    }
}

class Shuffles : public BoardTest {};

TEST_F(Shuffles, AStableShuffleKeepsHeldTilesAndLetsNoRunForm) {
    Load({"GKPGK", "KjKPG", "PKGKP", "GPKGK"},
         {{'j', Tile(TileColor::Green, TileType::Basic, TileDecoratorType::Jail, 1)}});
    // The row with 'j' is second from the top of four, so its y is 2, and 'j' is at x = 1.
    IPuzzleTile* jailed = grid->GetTileAtPoint({1, 2});

    for (int attempt = 0; attempt < 10; ++attempt) {
        TileGrid copy = TileExtensions::CloneGrid(grid->Grid());
        const auto moves = BoardShuffler::ShuffleBoardStable(copy, TileType::Basic, {});
        // A shuffle may come back without a result; the checks apply to the attempts that gave
        // one.
        if (!moves) continue;
        // Pointers are compared: the copy refers to the grid's own tiles, and the jailed one must
        // still be in its cell.
        EXPECT_EQ(copy.At(1, 2), jailed);
        TileMatcher matcher;
        EXPECT_TRUE(matcher.FindMatchesInGrid(copy).empty());
    }
}

TEST_F(Shuffles, ARowShuffleOfOneMovableTileMovesItToItsOwnCell) {
    Load({"GKP", "jGk", "PKG"}, {{'j', Tile(TileColor::Red, TileType::Basic, TileDecoratorType::Jail, 1)},
                                 {'k', Tile(TileColor::Black, TileType::Basic, TileDecoratorType::Jail, 1)}});
    TileGrid copy = TileExtensions::CloneGrid(grid->Grid());
    // Row 1 is "jGk" with both ends jailed, so only the green tile in the middle is free. It still
    // yields a move, whose destination is the cell it started in.
    const auto moves = BoardShuffler::ShuffleRowUnstable(copy, 1, TileType::Basic);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].destination, Int2(1, 1));
}

} // namespace
} // namespace varelon
