/*
 * Checks the rules for matching, falling, spawning, breaking and shuffling on small boards drawn
 * as text. SimBoard turns rows of characters, the top row first, into a grid whose cell (0, 0) is
 * at the bottom left, and SimRows draws a grid back, so both need the same legend. The mover,
 * breaker, spawner and shuffler change the grid they are given. In a break, the matches are found
 * first, ResolveBreaks hits them, and its resolution then goes on to the obstacle or
 * transformation step.
 */
#include "simulated_board.h"
#include "simulator/rules/simulation_breaker.h"
#include "simulator/rules/simulation_matcher.h"
#include "simulator/rules/simulation_mover.h"
#include "simulator/rules/simulation_shuffler.h"
#include "simulator/rules/simulation_spawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace varelon {
namespace {

// The last number is the life: of the decorator for a jailed tile, so j stands one hit longer than
// J, and of the tile itself for the plate X, which starts at 2.
const SimLegend kSpecials = {
    {'|', {TileColor::Red, TileType::ColumnClear, TileDecoratorType::None, 1}},
    {'-', {TileColor::Red, TileType::RowClear, TileDecoratorType::None, 1}},
    {'#', {TileColor::Red, TileType::BoxClear, TileDecoratorType::None, 1}},
    {'+', {TileColor::Red, TileType::CrossClear, TileDecoratorType::None, 1}},
    {'*', {TileColor::None, TileType::ColorClear, TileDecoratorType::None, 1}},
    {'@', {TileColor::Red, TileType::Transform, TileDecoratorType::None, 1}},
    {'J', {TileColor::Red, TileType::Basic, TileDecoratorType::Jail, 1}},
    {'j', {TileColor::Red, TileType::Basic, TileDecoratorType::Jail, 2}},
    {'X', {TileColor::Green, TileType::PlateObstacle, TileDecoratorType::None, 2}},
    {'I', {TileColor::None, TileType::CollectItem, TileDecoratorType::None, 1}},
};

std::vector<int> Lengths(const std::vector<Match>& matches) {
    std::vector<int> lengths;
    for (const Match& match : matches)
        lengths.push_back(static_cast<int>(match.tiles.size()));
    return lengths;
}

// A run needs three tiles, and crossing runs become one match with the shared tile counted once:
// the corner has three reds up and three across, which makes 5 and not 6. Items match by place
// instead of colour: one on the floor is a match of its own, and so is one resting on it.
TEST(SimulatedMatching, RunsGrowFromTheirFirstTileAndCrossingRunsMerge) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        std::vector<int> lengths;
        Int2 firstTile;
    } cases[] = {
        {"a row of four", {"RRRR"}, {4}, {0, 0}},
        {"a run after a break", {"RRKRRR"}, {3}, {3, 0}},
        {"a corner", {"RKK", "RKK", "RRR"}, {5}, {0, 0}},
        {"an item on the floor and one on it", {"I", "I"}, {1, 1}, {0, 0}},
        {"an item on a tile is not collected", {"I", "R"}, {}, {}},
        {"an obstacle starts no run", {"XXX"}, {}, {}},
    };
    for (const auto& c : cases) {
        SimulationMatcher matcher;
        const std::vector<Match>& matches = matcher.GetMatches(SimBoard(c.rows, kSpecials));
        EXPECT_EQ(Lengths(matches), c.lengths) << c.name;
        if (!matches.empty()) EXPECT_EQ(matches.front().tiles.front().position, c.firstTile) << c.name;
    }
}

// Colours are flags, so a tile with the red and green bits can join a run of either. In R2G the
// green shares no bit with the first red, and the two tiles before it are too few for a match.
TEST(SimulatedMatching, ATwoColourTileExtendsARunOfEitherColour) {
    SimLegend legend = kSpecials;
    legend['2'] = {TileColor::Red | TileColor::Green, TileType::Basic, TileDecoratorType::None, 1};
    SimulationMatcher matcher;
    // The run compares each tile with its first one, not with its neighbour.
    EXPECT_EQ(Lengths(matcher.GetMatches(SimBoard({"R2G"}, legend))), std::vector<int>{});
    EXPECT_EQ(Lengths(matcher.GetMatches(SimBoard({"2RR"}, legend))), std::vector<int>{3});
    EXPECT_EQ(Lengths(matcher.GetMatches(SimBoard({"R2RG"}, legend))), std::vector<int>{3});
}

// In the third case the red stands on a plate with a hole on either side, and the left one gets
// it. In the fourth it rests on a tile and slides down to the left, into an empty cell with a
// plate under it. Plates and jailed tiles stay put even over a hole.
TEST(SimulatedMoving, TilesFallIntoHolesAndSlideAroundWhatStays) {
    const struct {
        const char* name;
        std::vector<std::string> before;
        std::vector<std::string> after;
    } cases[] = {
        {"through a gap of the shape into a hole", {"R", ".", "_"}, {"_", ".", "R"}},
        {"never past a plate", {"R", "X", "_"}, {"R", "X", "_"}},
        {"a hole under a plate is filled from the side, left first", {".R.", "_X_"}, {"._.", "RX_"}},
        {"into an empty cell of the shape with nothing below", {"_R", ".K", "XK"}, {"__", "RK", "XK"}},
        {"a jailed tile stays", {"J", "_"}, {"J", "_"}},
    };
    for (const auto& c : cases) {
        SimulatedGrid grid = SimBoard(c.before, kSpecials);
        SimulationMover mover;
        mover.SimulateDropTiles(grid);
        EXPECT_EQ(SimRows(grid, kSpecials), c.after) << c.name;
    }
}

TEST(SimulatedMoving, ASwapExchangesTheTilesAndNamesTheEffectOfThePair) {
    SimulatedGrid grid = SimBoard({"*R"}, kSpecials);
    SimulationMover mover;
    const BreakResult effect = mover.SwapTiles({0, 0}, {1, 0}, grid);
    EXPECT_EQ(SimRows(grid, kSpecials), std::vector<std::string>{"R*"});
    // A tile carries its own position, which has to be rewritten when it changes cells, or later
    // steps would look for it in the old one.
    EXPECT_EQ(grid.At(1, 0).position, Int2(1, 0));
    ASSERT_TRUE(effect.IsValid());
    EXPECT_TRUE(effect.TestTile(grid.At(0, 0)));
}

TEST(SimulatedSpawning, TheWeightedPickFollowsTheDrawAndAnEmptyListGivesEmptyCells) {
    PuzzleData level(3, 2);
    level.tileSpawnWeights = {
        {Plain(TileColor::Red), 1}, {Plain(TileColor::Green), 1}, {Plain(TileColor::Yellow), 2}};
    SimulationSpawner spawner;
    spawner.Initialize(7);
    SimulatedGrid board = spawner.CreateBoard(level);
    std::map<TileColor, int> colors;
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 2; ++y)
            ++colors[board.At(x, y).color()];
    }
    // A colour that was not drawn reads as 0 from the map, so the sum is 6 exactly when each of
    // the 3 x 2 cells holds a listed colour.
    EXPECT_EQ(colors[TileColor::Red] + colors[TileColor::Green] + colors[TileColor::Yellow], 6);

    // The same seed repeats the board.
    SimulationSpawner again;
    again.Initialize(7);
    EXPECT_EQ(SimRows(again.CreateBoard(level)), SimRows(board));

    PuzzleData empty(2, 1);
    // The slot asks for a selective spawn but has no list to draw from, which makes its cell
    // empty. The cell beside it has no slot and is filled in the usual way.
    empty.initialSpawns.resize(1);
    empty.initialSpawns[0].spawnType = GridTileSlot::SlotType::SelectiveSpawn;
    EXPECT_TRUE(spawner.CreateBoard(empty).At(0, 0).IsEmpty());
    EXPECT_FALSE(spawner.CreateBoard(empty).At(1, 0).IsEmpty());
}

// The hole at (0, 0) lies under the plate, where nothing can fall to it, so it stays open. The red
// on top of the second column is no such barrier: both holes below it are filled.
TEST(SimulatedSpawning, HolesFillFromTheTopButNotUnderAStaticTile) {
    SimulatedGrid grid = SimBoard({"_R", "X_", "__"}, kSpecials);
    PuzzleData level(2, 3);
    SimulationSpawner spawner;
    spawner.Initialize(1);
    // The returned board is not needed. The call hands the spawner its level, since
    // SpawnMissingTiles is given the grid alone.
    spawner.CreateBoard(level);
    spawner.SpawnMissingTiles(grid);
    EXPECT_FALSE(grid.At(0, 2).IsBroken());
    EXPECT_TRUE(grid.At(0, 0).IsBroken());
    EXPECT_FALSE(grid.At(1, 0).IsBroken());
    EXPECT_FALSE(grid.At(1, 1).IsBroken());
}

TEST(SimulatedSpawning, AStartingRedrawAvoidsItsNeighboursAndStopsWhenNoColourCan) {
    PuzzleData level(3, 1);
    level.tileSpawnWeights = {{Plain(TileColor::Red), 1}, {Plain(TileColor::Green), 1}};
    SimulationSpawner spawner;
    spawner.Initialize(3);
    spawner.CreateBoard(level);

    SimulatedGrid grid = SimBoard({"RRR"});
    spawner.ReplaceTile(grid.At(0, 0), grid);
    EXPECT_EQ(grid.At(0, 0).color(), TileColor::Green);

    // Both colours stand beside the middle cell: the redraw ends with what it drew last.
    grid = SimBoard({"RKG"});
    spawner.ReplaceTile(grid.At(1, 0), grid);
    // Either colour is accepted here. What matters is that the redraw gives up at some point and
    // still leaves a tile.
    EXPECT_FALSE(grid.At(1, 0).IsBroken());
}

struct BreakCase {
    const char* name;
    std::vector<std::string> rows;
    // The tile at actor moves to target, and the box effect is centred there: with the box clear
    // moved to (3, 0), columns 1 to 5 and rows 0 to 2 break, since the rest of the five by five
    // square lies below the board.
    Int2 actor;
    Int2 target;
    std::vector<std::string> after;
};

TEST(SimulatedBreaking, EachPairOfSpecialsHasItsArea) {
    const BreakCase cases[] = {
        {"a colour clear with red takes every red, the moved one too",
         {"RGR", "*RG"},
         {0, 0},
         {1, 0},
         {"_G_", "_*G"}},
        {"two box clears take five by five around the one that moved",
         {"GGGGGG", "GGGGGG", "GGGGGG", "GG##GG"},
         {2, 0},
         {3, 0},
         {"GGGGGG", "G_____", "G_____", "G_____"}},
        {"a cross clear with a row clear does nothing", {"GG", "+-"}, {0, 0}, {1, 0}, {"GG", "-+"}},
        {"a jail takes the hit first", {"Gj", "||"}, {0, 0}, {1, 0}, {"Gj", "|_"}},
    };
    for (const auto& c : cases) {
        SimulatedGrid grid = SimBoard(c.rows, kSpecials);
        SimulationMover mover;
        SimulationBreaker breaker;
        const BreakResult effect = mover.SwapTiles(c.actor, c.target, grid);
        if (effect.IsValid()) breaker.ExecuteSpecialBreak(effect, grid);
        EXPECT_EQ(SimRows(grid, kSpecials), c.after) << c.name;
    }
}

// The effect is asked for directly, without a swap, so the transform is still at (0, 0). The 4
// listed tiles are the reds of the board: the row clear, two plain ones and the transform itself.
// Being listed does not mean being gone, as (1, 0) is checked to be standing.
TEST(SimulatedBreaking, ATransformWithAPlainTileKeepsEachTilesKind) {
    SimulatedGrid grid = SimBoard({"-RG", "@RK"}, kSpecials);
    SimulationBreaker breaker;
    const BreakResolution resolution =
        breaker.ExecuteSpecialBreak(SpecialBreakResults::GetSpecialBreak(grid.At(0, 0), grid.At(1, 0)), grid);
    EXPECT_EQ(resolution.brokenTiles.size(), 4u);
    EXPECT_EQ(grid.At(0, 1).type(), TileType::RowClear);
    EXPECT_EQ(grid.At(1, 0).type(), TileType::Basic);
    EXPECT_EQ(grid.At(0, 0).type(), TileType::Transform);
    EXPECT_FALSE(grid.At(1, 0).IsBroken());
}

TEST(SimulatedBreaking, MatchesOfFourOrMoreLeaveTheirSpecialOnTheFirstTile) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        TileType type;
        TileColor color;
        std::uint8_t decoratorLife;
    } cases[] = {
        {"a row of four leaves a row clear", {"RRRR"}, TileType::RowClear, TileColor::Red, 0},
        {"a column of four leaves a column clear",
         {"R", "R", "R", "R"},
         TileType::ColumnClear,
         TileColor::Red,
         0},
        {"a jailed end is jailed again", {"JRRR"}, TileType::RowClear, TileColor::Red, 1},
        {"an L of five leaves a colourless colour clear",
         {"RKK", "RKK", "RRR"},
         TileType::ColorClear,
         TileColor::None,
         0},
        {"six leave a transform", {"RRRRRR"}, TileType::Transform, TileColor::Red, 0},
    };
    for (const auto& c : cases) {
        SimulatedGrid grid = SimBoard(c.rows, kSpecials);
        SimulationMatcher matcher;
        SimulationBreaker breaker;
        const BreakResolution resolution = breaker.ResolveBreaks(matcher.GetMatches(grid), grid);
        SimulationTransformer{}.ResolveTransformations(resolution, grid);
        const SimulatedTile& made = grid.At(0, 0);
        EXPECT_EQ(made.type(), c.type) << c.name;
        EXPECT_EQ(made.color(), c.color) << c.name;
        EXPECT_EQ(made.tileLife, 1) << c.name;
        EXPECT_EQ(made.decoratorLife, c.decoratorLife) << c.name;
    }
}

// The square of the box clear covers the whole 3 x 3 board, so 9 is each cell once, although the
// run lies inside the square. The jailed tile is among them even though it survives, with its jail
// going from 2 to 1.
TEST(SimulatedBreaking, ABrokenSpecialFiresAfterEveryMatchIsHitAndEachTileIsHitOnce) {
    // The box clear in the run takes the 5 x 5 square around it; the jail above it loses one life only.
    SimulatedGrid grid = SimBoard({"GjG", "R#R", "GGK"}, kSpecials);
    SimulationMatcher matcher;
    SimulationBreaker breaker;
    const BreakResolution resolution = breaker.ResolveBreaks(matcher.GetMatches(grid), grid);
    EXPECT_EQ(resolution.brokenTiles.size(), 9u);
    EXPECT_EQ(grid.At(1, 2).decoratorLife, 1);
    EXPECT_EQ(grid.At(2, 0).tileLife, 0);
}

// The plate at (1, 0) touches two tiles of the match but is listed once. The one at (1, 2) goes
// from 2 to 1, and the one at (0, 2) is at 0 already and is passed over. That makes 5 broken
// tiles: three in the match and two plates.
TEST(SimulatedBreaking, ObstaclesBesideARunTakeOneHitAStepAndABrokenOneNoMore) {
    SimulatedGrid grid = SimBoard({"XX", "RR", "RX"}, kSpecials);
    grid.At(1, 0).tileLife = 1;
    grid.At(0, 2).tileLife = 0; // already broken
    SimulationMatcher matcher;
    SimulationBreaker breaker;
    BreakResolution resolution =
        breaker.ResolveBreaks({Match({grid.At(0, 0), grid.At(0, 1), grid.At(1, 1)})}, grid);
    // Works from the resolution and adds the plates it hits to the same one, so it has to follow
    // ResolveBreaks.
    breaker.BreakObstacles(resolution, grid);
    EXPECT_EQ(resolution.brokenTiles.size(), 5u);
    EXPECT_EQ(grid.At(1, 2).tileLife, 1);
    EXPECT_EQ(grid.At(1, 0).tileLife, 0);
    EXPECT_EQ(grid.At(0, 2).tileLife, 0);

    // A collected item breaks alone and hits no obstacle.
    SimulatedGrid items = SimBoard({"X", "I"}, kSpecials);
    BreakResolution collected = breaker.ResolveBreaks(matcher.GetMatches(items), items);
    breaker.BreakObstacles(collected, items);
    EXPECT_EQ(items.At(0, 1).tileLife, 2);
}

TEST(SimulatedBreaking, TheBestPairOfSpecialsIsFoundAndAJailedOneIsLeftOut) {
    SimulatedGrid grid = SimBoard({"J-G", "|#G"}, kSpecials);
    SimulationSpecialSwaps swaps;
    const std::optional<Hint> hint = swaps.GetDoubleSpecialHint(grid);
    ASSERT_TRUE(hint);
    // The box clear at (1, 0) touches both line clears, so it belongs to either possible pair and
    // is the origin of the hint.
    EXPECT_EQ(hint->swapOrigin, Int2(1, 0));
    EXPECT_EQ(hint->hintValue, 16 + 2 + 4);
    EXPECT_FALSE(swaps.GetDoubleSpecialHint(SimBoard({"RG", "|K"}, kSpecials)));
}

std::map<TileColor, int> ColorsOf(const SimulatedGrid& grid) {
    std::map<TileColor, int> colors;
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y)
            ++colors[grid.At(x, y).color()];
    }
    return colors;
}

TEST(SimulatedShuffles, AListShuffleMovesEveryEntryAndTakesOneDrawAnEntry) {
    SimulationShuffler shuffler;
    shuffler.Init(5);
    std::vector<int> two = {1, 2};
    EXPECT_EQ(shuffler.ShuffleList(two), (std::vector<int>{2, 1}));

    SimulationShuffler a;
    SimulationShuffler b;
    a.Init(9);
    b.Init(9);
    std::vector<int> one = {1};
    a.ShuffleList(one);
    EXPECT_EQ(one, std::vector<int>{1});
    // Both started from one seed, and shuffling a single entry used up one draw. So the next value
    // of a is the second of b; the comma operator drops the first.
    EXPECT_EQ(a.random->NextBits(), (b.random->NextBits(), b.random->NextBits()));
}

// A stable shuffle must leave no match behind, which is tried with 20 seeds because one could pass
// by luck. Index 1 of the drawing is the second row from the top, so the jail belongs at cell (1,
// 3).
TEST(SimulatedShuffles, AStableShuffleKeepsEveryTileAndMovesOnlyPlainFreeOnes) {
    const std::vector<std::string> rows = {"RGKRGK", "GJRXRG", "KRG#KR", "RGKRGK", "YYPPOO"};
    for (int seed = 0; seed < 20; ++seed) {
        SimulatedGrid grid = SimBoard(rows, kSpecials);
        SimulationShuffler shuffler;
        shuffler.Init(seed);
        shuffler.ShuffleStable(grid);
        EXPECT_EQ(ColorsOf(grid), ColorsOf(SimBoard(rows, kSpecials))) << seed;
        EXPECT_EQ(SimRows(grid, kSpecials)[1][1], 'J') << seed;
        EXPECT_EQ(SimRows(grid, kSpecials)[1][3], 'X') << seed;
        EXPECT_EQ(SimRows(grid, kSpecials)[2][3], '#') << seed;
        for (int x = 0; x < grid.Width(); ++x) {
            for (int y = 0; y < grid.Height(); ++y)
                EXPECT_EQ(grid.At(x, y).position, Int2(x, y));
        }
        SimulationMatcher matcher;
        EXPECT_TRUE(matcher.GetMatches(grid).empty()) << seed << "\n" << SimRows(grid, kSpecials)[0];
    }
}

// Eleven reds and one green cannot be laid out on 4 x 3 cells without a run of reds, so no stable
// result exists. The shuffle has to end all the same and keep the tiles.
TEST(SimulatedShuffles, AStableShuffleOfTooFewColoursStillLosesNoTile) {
    const std::vector<std::string> rows = {"RRRR", "RRGR", "RRRR"};
    SimulatedGrid grid = SimBoard(rows);
    SimulationShuffler shuffler;
    shuffler.Init(4);
    shuffler.ShuffleStable(grid);
    EXPECT_EQ(ColorsOf(grid), ColorsOf(SimBoard(rows)));

    SimulatedGrid one = SimBoard({"RGJ"}, kSpecials);
    shuffler.ShuffleRow(0, one);
    EXPECT_EQ(SimRows(one, kSpecials), std::vector<std::string>{"GRJ"});
}

TEST(SimulatedShuffles, WholeBoardAndColumnShufflesMoveEveryFreeTileAndNothingElse) {
    // Five free tiles of five colours; the jailed tile, the special, the obstacle and the item stay.
    const std::vector<std::string> rows = {"RJK", "#GX", "PIO"};
    const std::vector<std::string> before = SimRows(SimBoard(rows, kSpecials), kSpecials);
    for (int seed = 0; seed < 10; ++seed) {
        SimulatedGrid grid = SimBoard(rows, kSpecials);
        SimulationShuffler shuffler;
        shuffler.Init(seed);
        shuffler.ShuffleUnstable(grid);
        const std::vector<std::string> after = SimRows(grid, kSpecials);
        EXPECT_EQ(ColorsOf(grid), ColorsOf(SimBoard(rows, kSpecials))) << seed;
        for (std::size_t y = 0; y < rows.size(); ++y) {
            for (std::size_t x = 0; x < rows[y].size(); ++x) {
                // The five free tiles have different letters, so a moved one always leaves another
                // letter in its old cell; with two alike, a real move could look like none.
                const bool free = std::string_view("RKGPO").find(before[y][x]) != std::string_view::npos;
                if (free) {
                    EXPECT_NE(after[y][x], before[y][x]) << seed << " at " << x << ", " << y;
                } else {
                    EXPECT_EQ(after[y][x], before[y][x]) << seed << " at " << x << ", " << y;
                }
            }
        }
        for (int x = 0; x < grid.Width(); ++x) {
            for (int y = 0; y < grid.Height(); ++y)
                EXPECT_EQ(grid.At(x, y).position, Int2(x, y));
        }
    }

    // Of the first column only the red and the purple are free, and two always change places.
    SimulatedGrid column = SimBoard({"RG", "JK", "PY", "XO"}, kSpecials);
    SimulationShuffler shuffler;
    shuffler.Init(3);
    shuffler.ShuffleColumn(0, column);
    EXPECT_EQ(SimRows(column, kSpecials), (std::vector<std::string>{"PG", "JK", "RY", "XO"}));
    EXPECT_EQ(column.At(0, 3).position, Int2(0, 3));
}

} // namespace
} // namespace varelon
