/*
 * Pins down how single cells behave: how hits wear down tiles, their decorators and the grid
 * decorators beneath them, what makes two tiles equal, and what a TilePos snapshot reports. Tiles
 * are built from TileData and hit with Break, while grid decorators live in their own collection
 * and are hit by point or through a BreakResolution. Each test builds its own state, so the order
 * of the tests doesn't matter.
 */
#include "board/level/puzzle_board.h"
#include "platform/library/text/enum_names.h"
#include "simulator/rules/simulation_records.h"
#include "simulator/simulated_tile.h"
#include "simulator/tile_pos.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace varelon {
namespace {

// The life value goes to the decorator when there is one, leaving the tile with 1, and otherwise
// to the tile itself.
TileData Data(TileColor color, TileType type, TileDecoratorType decorator = TileDecoratorType::None,
              std::uint8_t life = 1) {
    return {color, type, decorator, life};
}

TEST(SimulatedCells, ADecoratorTakesEveryHitAndItsLastTakesTheTileToo) {
    SimulatedTile jailed(Data(TileColor::Red, TileType::Basic, TileDecoratorType::Jail, 2), {1, 2});
    EXPECT_EQ(jailed.tileLife, 1);
    EXPECT_EQ(jailed.decoratorLife, 2);
    EXPECT_TRUE(jailed.Static());

    // Break returns whether the tile is gone after the hit. The first hit takes the jail from 2 to
    // 1 and returns false; the second takes it to 0 and the tile's single life with it.
    EXPECT_FALSE(jailed.Break());
    EXPECT_EQ(jailed.tileLife, 1);
    EXPECT_TRUE(jailed.Break());
    EXPECT_EQ(jailed.tileLife, 0);
    EXPECT_EQ(jailed.decoratorLife, 0);
    EXPECT_FALSE(jailed.Static());

    // A hole takes the hit, stays a hole and says so.
    EXPECT_TRUE(jailed.Break());
    EXPECT_EQ(jailed.tileLife, 0);
}

TEST(SimulatedCells, PlatesTrashAndIceCreamsReadAsObstacles) {
    // The data says Green, yet color() answers Obstacle for these types, while a RowClear keeps
    // its own colour.
    for (const TileType type : {TileType::PlateObstacle, TileType::TrashObstacle, TileType::IceCream}) {
        const SimulatedTile tile(Data(TileColor::Green, type, TileDecoratorType::None, 3), {0, 0});
        EXPECT_EQ(tile.color(), TileColor::Obstacle) << EnumName(type);
        EXPECT_EQ(tile.tileLife, 3);
    }
    EXPECT_EQ(SimulatedTile(Data(TileColor::Green, TileType::RowClear), {0, 0}).color(), TileColor::Green);
    // Reading as an obstacle doesn't make a tile static: a plate is, trash isn't.
    EXPECT_TRUE(SimulatedTile(Data(TileColor::Obstacle, TileType::PlateObstacle), {0, 0}).Static());
    EXPECT_FALSE(SimulatedTile(Data(TileColor::Obstacle, TileType::TrashObstacle), {0, 0}).Static());
}

TEST(SimulatedCells, ATileIsItselfWhateverItsLives) {
    SimulatedTile before(Data(TileColor::Purple, TileType::Basic, TileDecoratorType::None, 2), {3, 4});
    SimulatedTile after = before;
    // The copy drops to 1 life while the original keeps 2. Equality ignores that difference, so
    // the hash must ignore it too, or the set below could hold both.
    after.Break();
    EXPECT_EQ(before, after);
    EXPECT_EQ(std::hash<SimulatedTile>{}(before), std::hash<SimulatedTile>{}(after));
    EXPECT_EQ(std::unordered_set<SimulatedTile>({before, after}).size(), 1u);

    // Position is part of a tile's identity, so moving the copy is enough to make it differ.
    after.Move({3, 3});
    EXPECT_NE(before, after);
    EXPECT_EQ(before.ToString(), "[Tile [3, 4] ] Purple Basic 2 (None x0)");
}

TEST(SimulatedCells, AVacatedCellIsAHole) {
    // Nothing is written to the grid, so this checks the cells as constructed: broken rather than
    // empty, yet already carrying their positions.
    const SimulatedGrid grid(2, 3);
    const SimulatedTile& hole = grid.At(1, 2);
    EXPECT_EQ(hole.position, Int2(1, 2));
    EXPECT_FALSE(hole.IsEmpty());
    EXPECT_TRUE(hole.IsBroken());
    EXPECT_TRUE(SimulationExtensions::ContainsPoint(grid, {1, 2}));
    // One point beyond each edge; in a 2 by 3 grid the first x outside is 2 and the first y
    // outside is 3. ContainsPoint tests bounds alone, so the hole above still counts as inside.
    for (const Int2 outside : {Int2{-1, 0}, Int2{0, -1}, Int2{2, 0}, Int2{0, 3}}) {
        EXPECT_FALSE(SimulationExtensions::ContainsPoint(grid, outside)) << outside.ToString();
    }
}

TEST(SimulatedCells, GridDecoratorsComeFromTheLevelAndGoAtTheirLastHit) {
    PuzzleData level(3, 3);
    GridTileSlot glazed;
    glazed.x = 1;
    glazed.y = 2;
    glazed.decorator = {GridDecoratorType::Barrier, 2};
    GridTileSlot plain;
    plain.x = 0;
    // Only the glazed slot yields an entry; the plain one has no decorator and is left out.
    level.initialSpawns = {plain, glazed};

    SimulatedGridDecorators decorators;
    decorators.Initialize(level);
    ASSERT_EQ(decorators.decorators.size(), 1u);
    EXPECT_EQ(decorators.GetDecoratorAtPoint({1, 2}),
              (SimulatedGridDecorator{{1, 2}, 2, GridDecoratorType::Barrier}));
    // Looking up or hitting a point without a decorator gives a default value.
    EXPECT_EQ(decorators.GetDecoratorAtPoint({0, 0}), SimulatedGridDecorator{});
    EXPECT_EQ(decorators.BreakAtPoint({0, 0}), SimulatedGridDecorator{});

    // BreakAtPoint returns the decorator as it stands after the hit: 2 becomes 1, then 0. The last
    // result still names its type even though the entry has been removed.
    EXPECT_EQ(decorators.BreakAtPoint({1, 2}).life, 1);
    const SimulatedGridDecorator last = decorators.BreakAtPoint({1, 2});
    EXPECT_EQ(last.life, 0);
    EXPECT_EQ(last.decoratorType, GridDecoratorType::Barrier);
    EXPECT_TRUE(decorators.decorators.empty());
}

TEST(SimulatedCells, ADecoratorAddedWithNoLifeGoesAtOnceAndIsNotCounted) {
    SimulatedGridDecorators decorators;
    // An entry with no life is still stored, but Count passes over it: Fog gives 1, not 2, and Any
    // gives 2, not 3.
    decorators.AddDecorator({0, 0}, GridDecoratorType::Fog, 0);
    decorators.AddDecorator({1, 0}, GridDecoratorType::Fog, 2);
    decorators.AddDecorator({2, 0}, GridDecoratorType::Barrier, 1);
    EXPECT_EQ(decorators.Count(GridDecoratorType::Fog), 1);
    EXPECT_EQ(decorators.Count(GridDecoratorType::Any), 2);

    // The life stays at 0 instead of going to -1, and the hit removes the entry.
    const SimulatedGridDecorator hit = decorators.BreakAtPoint({0, 0});
    EXPECT_EQ(hit.life, 0);
    EXPECT_EQ(hit.decoratorType, GridDecoratorType::Fog);
    EXPECT_EQ(decorators.GetDecoratorAtPoint({0, 0}).decoratorType, GridDecoratorType::None);
}

TEST(SimulatedCells, OnlyTheTilesDestroyedInAStepHitTheGridDecoratorsUnderThem) {
    SimulatedGridDecorators decorators;
    decorators.AddDecorator({0, 0}, GridDecoratorType::Barrier, 1);
    decorators.AddDecorator({1, 0}, GridDecoratorType::Barrier, 2);
    decorators.AddDecorator({2, 0}, GridDecoratorType::Barrier, 1);
    SimulatedTile destroyed(Data(TileColor::Red, TileType::Basic), {0, 0});
    destroyed.Break();
    SimulatedTile alsoDestroyed(Data(TileColor::Red, TileType::Basic), {1, 0});
    alsoDestroyed.Break();
    // This tile is listed among the broken ones but was never hit, so it still has life and the
    // barrier under it must stay untouched.
    const SimulatedTile jailed(Data(TileColor::Red, TileType::Basic, TileDecoratorType::Jail, 2), {2, 0});

    BreakResolution step;
    step.brokenTiles = {destroyed, alsoDestroyed, jailed};
    // The barrier at x = 0 goes from 1 to 0 and is removed, the one at x = 1 goes from 2 to 1, and
    // the one at x = 2 keeps its life. Two barriers therefore remain, while the step records the
    // two that were hit.
    decorators.ResolveBrokenGridDecorators(step);
    ASSERT_TRUE(step.brokenGridDecrators);
    EXPECT_EQ(*step.brokenGridDecrators,
              (std::vector<SimulatedGridDecorator>{{{0, 0}, 0, GridDecoratorType::Barrier},
                                                   {{1, 0}, 1, GridDecoratorType::Barrier}}));
    EXPECT_EQ(decorators.Count(GridDecoratorType::Barrier), 2);

    // The step still holds the two results from above, so this shows that resolving replaces them,
    // and that no hits give an empty list rather than no list.
    SimulatedGridDecorators none;
    none.ResolveBrokenGridDecorators(step);
    EXPECT_EQ(step.brokenGridDecrators, std::vector<SimulatedGridDecorator>{});
}

TEST(SimulatedCells, ASnapshotOfASimulatedCellCarriesItsLives) {
    SimulatedTile tile(Data(TileColor::Yellow, TileType::Basic, TileDecoratorType::Lockbox, 3), {2, 1});
    const TilePos pos(tile, SimulatedGridDecorator{{2, 1}, 2, GridDecoratorType::Barrier});
    EXPECT_EQ(pos.pos, Int2(2, 1));
    EXPECT_EQ(pos.decoratorLife, 3);
    EXPECT_TRUE(pos.IsValid());
    // The tile wears a Lockbox, and asking for Jail is still expected to match.
    EXPECT_TRUE(pos.HasDecorator(TileDecoratorType::Jail));
    EXPECT_TRUE(pos.HasGridDecorator(GridDecoratorType::Barrier));
    EXPECT_FALSE(pos.HasGridDecorator(GridDecoratorType::Fog));
    EXPECT_FALSE(pos.CanSwap());

    // Three hits use up the lockbox's 3 lives, and the third takes the tile as well, so a new
    // snapshot is neither valid nor decorated.
    tile.Break();
    tile.Break();
    tile.Break();
    EXPECT_FALSE(TilePos(tile, {}).IsValid());
    EXPECT_FALSE(TilePos(tile, {}).HasDecorator(TileDecoratorType::Jail));
}

TEST(SimulatedCells, GoalTilesAndDecoratedTilesCannotBeSwapped) {
    // Basic appears both with and without a decorator, so its refusals come from the decorator;
    // the Homework and IceCream rows have none, so theirs come from the type.
    const struct {
        TileType type;
        TileDecoratorType decorator;
        bool canSwap;
    } cases[] = {
        {TileType::Basic, TileDecoratorType::None, true},
        {TileType::ColorClear, TileDecoratorType::None, true},
        {TileType::CollectItem, TileDecoratorType::None, true},
        {TileType::Homework, TileDecoratorType::None, false},
        {TileType::IceCream, TileDecoratorType::None, false},
        {TileType::Basic, TileDecoratorType::Jail, false},
        {TileType::Basic, TileDecoratorType::Lockbox, false},
    };
    for (const auto& c : cases) {
        TilePos pos;
        pos.type = c.type;
        pos.decoratorType = c.decorator;
        EXPECT_EQ(pos.CanSwap(), c.canSwap) << EnumName(c.type) << " " << EnumName(c.decorator);
    }
}

} // namespace
} // namespace varelon
