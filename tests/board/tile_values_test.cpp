#include "board/tiles/tile_data.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

TEST(TileValues, ATileIdHoldsColourKindDecoratorAndLife) {
    const TileData red = TileData::GetData(TileColor::Red, TileType::Basic, TileDecoratorType::None, 1);
    EXPECT_EQ(red.PackTileData(), 0x01000101u);
    EXPECT_EQ(TileData(0x01000101u), red);
    EXPECT_EQ(red.GetHashCode(), red.PackTileData());

    const TileData locked{TileColor::Yellow, TileType::RowClear, TileDecoratorType::Lockbox, 3};
    EXPECT_EQ(TileData(locked.PackTileData()).decorator, TileDecoratorType::Lockbox);
    EXPECT_EQ(TileData(locked.PackTileData()).tileLife, 3);
    EXPECT_EQ(locked.Packed64(), 0x0000'03'11'0004'00'20ull);
}

TEST(TileValues, LivesAboveSevenDoNotTellValuesApart) {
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
