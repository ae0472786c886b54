/*
 * Checks how a charm chooses its cells: how the live tracker reads the grid into tile snapshots,
 * and which snapshots the effect's predicates accept for a given special and objective. The board
 * tests build a predicate from the effect, with the loader as tracker, and compare the cells that
 * pass. Boards are written top row first while coordinates count from the bottom left, and results
 * keep the tracker's walking order, so expected lists are sorted by column and then by row.
 */
#include "battle/battle_fixture.h"
#include "platform/library/text/enum_names.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

using Cells = std::vector<Int2>;

/// The cells of the board that pass, as the live tracker hands them out.
Cells Passing(CharmEffectLoader& tracker, const TilePosPredicate& predicate) {
    Cells cells;
    for (const TilePos& tile : tracker.QueryGrid(predicate)) {
        cells.push_back(tile.pos);
    }
    return cells;
}

// The last argument is a life: that of the decorator for J, which has 2, and that of the tile
// itself for X, which has 3. Letters not listed here, such as R or K, are plain tiles from the
// fixture.
const Legend kGoalTiles = {
    {'J', Tile(TileColor::Red, TileType::Basic, TileDecoratorType::Jail, 2)},
    {'L', Tile(TileColor::Green, TileType::Basic, TileDecoratorType::Lockbox, 1)},
    {'I', Tile(TileColor::Obstacle, TileType::IceCream, TileDecoratorType::None, 1)},
    {'H', Tile(TileColor::Obstacle, TileType::Homework, TileDecoratorType::None, 1)},
    {'D', Tile(TileColor::None, TileType::CollectItem, TileDecoratorType::None, 1)},
    {'X', Tile(TileColor::Obstacle, TileType::PlateObstacle, TileDecoratorType::None, 3)},
    {'c', Tile(TileColor::Black, TileType::ColumnClear)},
    {'b', Tile(TileColor::Purple, TileType::BoxClear)},
};

class CharmTargets : public CharmTest {
public:
    // Rewrites the goal of the level already started. GetPuzzleData shows the change without a new
    // Start, so one board can serve several objectives.
    void SetObjective(PuzzleObjective objective) {
        level->data.puzzleGoal.primaryGoal.objective = objective;
    }
};

TEST_F(CharmTargets, TheLiveTrackerWalksColumnByColumnFromTheBottom) {
    Start({"RG", "KP"});
    const std::vector<TilePos> all = loader->QueryGrid([](const TilePos&) { return true; });
    ASSERT_EQ(all.size(), 4u);
    // K at the bottom left comes first, then R above it, then P and G in the next column.
    EXPECT_EQ(all[0].pos, Int2(0, 0));
    EXPECT_EQ(all[0].color, TileColor::Black);
    EXPECT_EQ(all[1].pos, Int2(0, 1));
    EXPECT_EQ(all[3].pos, Int2(1, 1));
    EXPECT_EQ(all[3].tileLife, 1);

    const std::vector<TilePos> around = loader->GetAdjacentTiles({0, 0});
    ASSERT_EQ(around.size(), 2u);
    // The right neighbour comes before the upper one, and cells off the board are left out, so a
    // corner has two.
    EXPECT_EQ(around[0].pos, Int2(1, 0));
    EXPECT_EQ(around[1].pos, Int2(0, 1));
    // A position off the board gives a default snapshot, not an error.
    EXPECT_EQ(loader->GetTilePosAtPosition({5, 5}), TilePos());
}

TEST_F(CharmTargets, ASnapshotCarriesTheDecoratorsOfItsTileAndCell) {
    Start({"JR", "LX"}, kGoalTiles);
    const TilePos jailed = loader->GetTilePosAtPosition({0, 1});
    EXPECT_EQ(jailed.decoratorType, TileDecoratorType::Jail);
    EXPECT_EQ(jailed.decoratorLife, 2);
    EXPECT_TRUE(CharmEffect::IsObstacleOrJail(jailed));
    EXPECT_EQ(CharmEffect::GetHealth(jailed), 2);

    const TilePos plate = loader->GetTilePosAtPosition({1, 0});
    EXPECT_TRUE(CharmEffect::IsObstacleOrJail(plate));
    // A live tile reads as alive with one life, whatever layers it has.
    EXPECT_EQ(CharmEffect::GetHealth(plate), 1);
    // The lockbox at (0, 0) is no obstacle here, unlike the jail, although the Jailbreak objective
    // accepts both.
    EXPECT_FALSE(CharmEffect::IsObstacleOrJail(loader->GetTilePosAtPosition({0, 0})));
    EXPECT_EQ(CharmEffect::GetHealth(loader->GetTilePosAtPosition({0, 0})), 1);
    EXPECT_FALSE(CharmEffect::IsObstacleOrJail(loader->GetTilePosAtPosition({1, 1})));
}

TEST_F(CharmTargets, DropItemsAndDeadCellsAreNoObstacles) {
    // The item is kept out by its type, even though its colour is Obstacle and it has a life.
    TilePos item;
    item.type = TileType::CollectItem;
    item.color = TileColor::Obstacle;
    item.tileLife = 1;
    EXPECT_FALSE(CharmEffect::IsObstacleOrJail(item));
    EXPECT_EQ(CharmEffect::GetHealth(item), 0);

    // The tile's own life is never set, so the jail does not count in spite of its decorator life
    // of 1.
    TilePos deadJail;
    deadJail.type = TileType::Basic;
    deadJail.decoratorType = TileDecoratorType::Jail;
    deadJail.decoratorLife = 1;
    EXPECT_FALSE(CharmEffect::IsObstacleOrJail(deadJail));
}

TEST_F(CharmTargets, ASpecialIsUpgradedOneStepInsteadOfReplaced) {
    // The steps lead from a line clear to BoxClear, then ColorClear, then Transform, and ignore
    // the wanted type: a ColumnClear asked for CrossClear becomes BoxClear. Basic, CrossClear and
    // Transform take the wanted type, and so does a source with two type flags set, which matches
    // neither single step.
    const struct {
        TileType source;
        TileType wanted;
        TileType result;
    } cases[] = {
        {TileType::Basic, TileType::RowClear, TileType::RowClear},
        {TileType::ColumnClear, TileType::CrossClear, TileType::BoxClear},
        {TileType::RowClear, TileType::ColorClear, TileType::BoxClear},
        {TileType::BoxClear, TileType::RowClear, TileType::ColorClear},
        {TileType::ColorClear, TileType::BoxClear, TileType::Transform},
        {TileType::CrossClear, TileType::BoxClear, TileType::BoxClear},
        {TileType::Transform, TileType::RowClear, TileType::RowClear},
        {TileType::ColumnClear | TileType::RowClear, TileType::ColorClear, TileType::ColorClear},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CharmEffect::GetTransformTargetType(c.source, c.wanted), c.result)
            << EnumName(c.source) << " asked for " << EnumName(c.wanted);
    }
}

TEST_F(CharmTargets, TheObjectiveDecidesWhichCellsServeIt) {
    Start({"JRID", "LHRG", "RGKP"}, kGoalTiles);
    // For ItemDrop the cells are those under the item D at (3, 2), where a clear opens its way
    // down, and not the item's own; both line clears give the same list. Score and EnemyBattle
    // have no cell to aim at, so nothing passes.
    const struct {
        PuzzleObjective objective;
        TileType spawn;
        Cells cells;
    } cases[] = {
        // A jail counts as a lockbox, since the two share a bit.
        {PuzzleObjective::Jailbreak, TileType::RowClear, {{0, 1}, {0, 2}}},
        // Each goal kind by itself, though the ice-cream, homework and drop kinds share a bit.
        {PuzzleObjective::IceCream, TileType::RowClear, {{2, 2}}},
        {PuzzleObjective::Homework, TileType::RowClear, {{1, 1}}},
        {PuzzleObjective::ItemDrop, TileType::RowClear, {{3, 0}, {3, 1}}},
        {PuzzleObjective::ItemDrop, TileType::ColumnClear, {{3, 0}, {3, 1}}},
        {PuzzleObjective::Score, TileType::RowClear, {}},
        {PuzzleObjective::EnemyBattle, TileType::RowClear, {}},
    };
    for (const auto& c : cases) {
        SetObjective(c.objective);
        EXPECT_EQ(Passing(*loader, effect->IsObjectiveTarget(c.spawn, c.objective, *loader)), c.cells)
            << EnumName(c.objective);
        // Holds because SetObjective has just made this objective the level's primary goal.
        EXPECT_EQ(CharmEffect::HasObjective(c.objective, loader->GetPuzzleData()), true);
    }
}

TEST_F(CharmTargets, ASpecialIsAimedWhereItWouldStrikeTheObjective) {
    Start({"RGKP", "KPIG", "GRKP"}, kGoalTiles);
    const auto spawn = [&](TileType type) {
        return Passing(*loader,
                       effect->IsSpecialSpawnObjectiveTarget(type, PuzzleObjective::IceCream, *loader));
    };
    EXPECT_EQ(spawn(TileType::ColumnClear), (Cells{{2, 0}, {2, 2}}));
    EXPECT_EQ(spawn(TileType::RowClear), (Cells{{0, 1}, {1, 1}, {3, 1}}));
    // The ice cream is at (2, 1). The cross is the column and row lists together, and the box adds
    // the diagonals for eight cells in all. The ice cream's own cell does not pass.
    EXPECT_EQ(spawn(TileType::CrossClear), (Cells{{0, 1}, {1, 1}, {2, 0}, {2, 2}, {3, 1}}));
    EXPECT_EQ(spawn(TileType::BoxClear),
              (Cells{{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 2}, {3, 0}, {3, 1}, {3, 2}}));
    // The ice cream has no colour of the board, so no colour clear can reach it.
    EXPECT_EQ(spawn(TileType::ColorClear), Cells{});
    EXPECT_EQ(spawn(TileType::Transform), Cells{});
    EXPECT_EQ(spawn(TileType::Basic), Cells{});
}

TEST_F(CharmTargets, AColourClearIsAimedBesideATileOfAnObjectivesColour) {
    Start({"JKP", "GPK"}, kGoalTiles);
    // The jailed tile is red; only cells beside a free red tile would clear it. There is none but itself.
    EXPECT_EQ(Passing(*loader, effect->CanBeColorClear(
                                   *loader, effect->IsObjectiveTarget(TileType::ColorClear,
                                                                      PuzzleObjective::Jailbreak, *loader))),
              Cells{});

    Start({"JKR", "GPK"}, kGoalTiles);
    // A free red now stands at (2, 1), so its neighbours (1, 1) and (2, 0) pass. The cell (0, 0),
    // which borders only the jailed red, still does not.
    EXPECT_EQ(Passing(*loader, effect->CanBeColorClear(
                                   *loader, effect->IsObjectiveTarget(TileType::ColorClear,
                                                                      PuzzleObjective::Jailbreak, *loader))),
              (Cells{{1, 1}, {2, 0}}));
}

TEST_F(CharmTargets, ATileBesideASwappableSpecialCanMakeADoubleSpecial) {
    // The c at (1, 1) and the b at (2, 0) touch only by a corner, so neither passes itself. The
    // cells (1, 0) and (2, 1) border both and are still listed once.
    Start({"RcK", "GPb"}, kGoalTiles);
    EXPECT_EQ(Passing(*loader, effect->CanBeDoubleSpecial(*loader)), (Cells{{0, 1}, {1, 0}, {2, 1}}));
}

TEST_F(CharmTargets, AMoveTileIsOneThatSomeHintWouldMatch) {
    Start({"GKP", "KGK", "RRK", "KPR"});
    const std::vector<TilePosMatch> hints = loader->GetHintMatchs();
    ASSERT_FALSE(hints.empty());
    // Swapping the K at (2, 1) with the R below it lines up three reds, one of them this tile.
    EXPECT_TRUE(CharmEffect::IsPotentialMatchTile(loader->GetTilePosAtPosition({0, 1}), hints));
    // The K at (1, 3) could take this cell to line up with the two Ks below. That would push the P
    // aside without matching it, and being moved is not enough.
    EXPECT_FALSE(CharmEffect::IsPotentialMatchTile(loader->GetTilePosAtPosition({2, 3}), hints));
}

} // namespace
} // namespace varelon
