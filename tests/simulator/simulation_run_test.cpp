/*
 * Checks how a simulated level is played, from finding and valuing moves to whole runs. The first
 * tests take the parts one by one: the hint finder lists the moves of a board, a strategy picks
 * one for the goal, and the score keeper and goals count what broke. The later tests give a level
 * and a seed to PuzzleGridSimulation, which draws the board and plays until the goal is met or the
 * turns are used up. The seed fixes the draws, so exact results can be compared, and the
 * simulation can still be examined after its run.
 */
#include "simulated_board.h"
#include "simulator/rules/simulation_matcher.h"
#include "simulator/rules/simulation_mover.h"
#include "simulator/run/puzzle_grid_simulation.h"
#include "simulator/run/simulation_goals.h"
#include "simulator/run/simulation_hint_finder.h"
#include "simulator/run/simulation_strategies.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace varelon {
namespace {

// Each entry has a life of 1, so one Break is enough for the goal tests below.
const SimLegend kLegend = {
    {'-', {TileColor::Red, TileType::RowClear, TileDecoratorType::None, 1}},
    {'J', {TileColor::Red, TileType::Basic, TileDecoratorType::Jail, 1}},
    {'L', {TileColor::Green, TileType::Basic, TileDecoratorType::Lockbox, 1}},
    {'X', {TileColor::Green, TileType::PlateObstacle, TileDecoratorType::None, 1}},
    {'C', {TileColor::Green, TileType::IceCream, TileDecoratorType::None, 1}},
    {'I', {TileColor::None, TileType::CollectItem, TileDecoratorType::None, 1}},
};

GoalThreshold Goal(PuzzleObjective objective, std::uint32_t value = 0) {
    GoalThreshold goal;
    goal.objective = objective;
    goal.goalValue = value;
    return goal;
}

// The moves of a board, valued, as the run searches them.
struct Search {
    // The level only supplies the goal here. Its size of 1 x 1 does not matter, because each
    // search is given its own grid.
    explicit Search(PuzzleGoal goal = {}) {
        PuzzleData level(1, 1);
        level.puzzleGoal = goal;
        finder.Initialize(std::make_unique<PuzzleSimulator::HintSimulator>(mover, matcher), level,
                          TileColor::Red);
    }

    // This is a reference, not a list of its own. The tests copy it, so a second search on the
    // same finder cannot change the moves of the first.
    std::vector<Hint>& Hints(const SimulatedGrid& grid) {
        return finder.GetHints(grid, decorators);
    }

    // The mover and matcher are declared before the finder, so they are built before it and
    // destroyed after it; the simulator that the finder owns is made from them.
    SimulationMover mover;
    SimulationMatcher matcher;
    SimulationHintFinder finder;
    SimulatedGridDecorators decorators;
};

// Each move is replayed on a fresh copy of the board, because a swap changes the grid and would
// spoil the check of the next move.
TEST(SimulatedMoveSearch, EveryMoveFoundMakesAMatchAndValuingItChangesNothing) {
    const SimulatedGrid grid = SimBoard({"RGKYP", "GRKPY", "KKGRR", "PYRGK"}, kLegend);
    Search search;
    const std::vector<Hint> hints = search.Hints(grid);
    ASSERT_FALSE(hints.empty());
    for (const Hint& hint : hints) {
        SimulatedGrid played = grid;
        search.mover.SwapTiles(hint.swapOrigin, hint.swapDestination, played);
        EXPECT_FALSE(search.matcher.GetMatches(played).empty()) << hint.swapOrigin.ToString();
        EXPECT_GE(hint.hintValue, 30);
        ASSERT_TRUE(hint.potentialTiles);
        EXPECT_GE(hint.potentialTiles->size(), 3u);
    }
    EXPECT_EQ(SimRows(grid, kLegend),
              SimRows(SimBoard({"RGKYP", "GRKPY", "KKGRR", "PYRGK"}, kLegend), kLegend));
}

TEST(SimulatedMoveSearch, NoMoveWithoutColourOrWithAFixedTileToSwap) {
    Search search;
    EXPECT_TRUE(search.Hints(SimBoard({"XXX", "III"}, kLegend)).empty());
    // The only red that could join the run is jailed.
    EXPECT_TRUE(search.Hints(SimBoard({"GJG", "RGR"}, kLegend)).empty());
    // The same board with the middle red free: swapping the middle column gives three greens above
    // three reds.
    EXPECT_FALSE(search.Hints(SimBoard({"GRG", "RGR"}, kLegend)).empty());
}

// In the first board the green and the red at (3, 0) change places to make RRR. In the second the
// same swap puts the row clear in the match, so the row is taken up to (5, 0). The plate at (5, 1)
// is in neither the match nor the row; it is listed because it lies beside that last tile.
TEST(SimulatedMoveSearch, ALineClearInTheMatchValuesItsWholeRowAndObstaclesBesideAreListed) {
    Search search;
    const std::vector<Hint> plain = search.Hints(SimBoard({"KGKYPO", "RRGR.."}, kLegend));
    ASSERT_EQ(plain.size(), 1u);
    const int plainValue = plain.front().hintValue;

    const std::vector<Hint> cleared = search.Hints(SimBoard({"KGKYPX", "R-GRYO"}, kLegend));
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_GT(cleared.front().hintValue, plainValue);
    const std::vector<SimulatedTile>& taken = *cleared.front().potentialTiles;
    EXPECT_TRUE(
        std::ranges::any_of(taken, [](const SimulatedTile& tile) { return tile.position == Int2(5, 1); }));
}

// The red at (0, 0) will have moved to (1, 0) when the match breaks, so it meets the barrier there
// and not the fog it started on. (2, 0) has no decorator, and (3, 0) adds its fog.
TEST(SimulatedMoveSearch, AMovesDecoratorsAreThoseUnderItsTilesWithTheSwappedTileAtItsDestination) {
    Search search;
    search.decorators.AddDecorator({0, 0}, GridDecoratorType::Fog, 3);
    search.decorators.AddDecorator({1, 0}, GridDecoratorType::Barrier, 2);
    search.decorators.AddDecorator({3, 0}, GridDecoratorType::Fog, 1);
    Hint hint({0, 0}, {1, 0}, Match());
    hint.potentialTiles = std::vector<SimulatedTile>{SimulatedTile(Plain(TileColor::Red), {0, 0}),
                                                     SimulatedTile(Plain(TileColor::Red), {2, 0}),
                                                     SimulatedTile(Plain(TileColor::Red), {3, 0})};
    search.finder.AddDecoratorsForHint(hint, search.decorators);
    ASSERT_TRUE(hint.potentialDecorators);
    EXPECT_EQ(*hint.potentialDecorators,
              (std::vector<SimulatedGridDecorator>{{{1, 0}, 2, GridDecoratorType::Barrier},
                                                   {{3, 0}, 1, GridDecoratorType::Fog}}));

    Hint unvalued({0, 0}, {1, 0}, Match());
    search.finder.AddDecoratorsForHint(unvalued, search.decorators);
    // The list must be present but empty, even for a hint without tiles: an unset optional would
    // not equal an empty vector.
    EXPECT_EQ(unvalued.potentialDecorators, std::vector<SimulatedGridDecorator>());
}

// The score is for one tile, not for the whole match, so three plain tiles at chain 1 bring 3 x
// 30. A jailed tile gets 30 even in a match of five at chain 3, and a tile broken alone gets 10 at
// chain 1.
TEST(SimulatedScore, ATileScoresByItsMatchAndItsChain) {
    const SimulatedTile plain(Plain(TileColor::Red), {0, 0});
    const SimulatedTile row({TileColor::Red, TileType::RowClear, TileDecoratorType::None, 1}, {1, 0});
    const SimulatedTile jailed({TileColor::Red, TileType::Basic, TileDecoratorType::Jail, 1}, {2, 0});
    const struct {
        const char* name;
        SimulatedTile tile;
        std::vector<SimulatedTile> match;
        int chain;
        std::uint32_t score;
    } cases[] = {
        {"three at chain 0", plain, {plain, plain, plain}, 0, 20},
        {"three at chain 1", plain, {plain, plain, plain}, 1, 30},
        {"four with a row clear at chain 1", plain, {plain, plain, plain, row}, 1, 40},
        {"a jailed tile whatever its match", jailed, {jailed, plain, plain, plain, plain}, 3, 30},
        {"a flurry or charm tile alone at chain 1", plain, {plain}, 1, 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SimulationScoreKeeper::CalculateScoreForTile(c.tile, c.match, c.chain), c.score) << c.name;
    }
}

// With thresholds of zero a score of 0 already reaches all three stars. With 50, 100 and 200, four
// reds at chain 1 bring 4 x 40 = 160 and two stars, and the same again makes 320 and three.
// Initializing again takes the earlier stars away.
TEST(SimulatedScore, StarsFollowTheThresholdsAndDamageDoublesOnTheWeakColour) {
    PuzzleData level(3, 3);
    level.puzzleGoal.scoreThreshold = {0, 0, 0};
    SimulationScoreKeeper keeper;
    keeper.Initialize(level);
    EXPECT_EQ(keeper.currentStars, 3);

    level.puzzleGoal.scoreThreshold = {50, 100, 200};
    keeper.Initialize(level);
    EXPECT_EQ(keeper.currentStars, 0);
    BreakResolution resolution;
    const SimulatedTile red(Plain(TileColor::Red), {0, 0});
    resolution.brokenMatches = std::vector<Match>{Match({red, red, red, red})};
    keeper.TurnTaken(resolution, 1);
    EXPECT_EQ(keeper.currentScore, 160);
    EXPECT_EQ(keeper.currentStars, 2);
    keeper.TurnTaken(resolution, 1);
    EXPECT_EQ(keeper.currentStars, 3);

    const SimulatedTile green(Plain(TileColor::Green), {1, 0});
    // A tile of the weak colour does 2 damage and another does 1, so 2 + 1 + 2 = 5. Without a weak
    // colour it is 1 a tile.
    EXPECT_EQ(SimulationScoreKeeper::CalculateDamage({red, green, red}, TileColor::Red), 5u);
    EXPECT_EQ(SimulationScoreKeeper::CalculateDamage({red, green}, TileColor::None), 2u);
}

// The broken tiles are copies, so the grid stays whole and the goals count what it held at the
// start. Jailbreak requires 2, the number of lockboxes: the jailed tile J is not part of it.
TEST(SimulatedGoals, EachObjectiveCountsItsOwnKind) {
    const SimulatedGrid grid = SimBoard({"LJCI", "CRGL"}, kLegend);
    SimulatedTile lockbox = grid.At(0, 1);
    lockbox.Break();
    SimulatedTile jail = grid.At(1, 1);
    jail.Break();
    SimulatedTile iceCream = grid.At(0, 0);
    iceCream.Break();
    SimulatedTile item = grid.At(3, 1);
    item.Break();
    const std::vector<SimulatedTile> broken = {lockbox, jail, iceCream, item};

    const struct {
        PuzzleObjective objective;
        std::uint32_t required;
        std::uint32_t current;
    } cases[] = {
        {PuzzleObjective::Jailbreak, 2, 1},
        {PuzzleObjective::IceCream, 2, 1},
        {PuzzleObjective::ItemDrop, 1, 1},
        {PuzzleObjective::None, 0, 0},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<SimulatedGoal> goal =
            SimulationFactoryMethods::CreateGoal(Goal(c.objective, 99));
        // Replaces the 99 of the level with the count on the board, so it has to run before any
        // break is reported.
        goal->Init(grid);
        goal->TilesBroken(broken);
        EXPECT_EQ(goal->Required, c.required) << static_cast<int>(c.objective);
        EXPECT_EQ(goal->Current, c.current) << static_cast<int>(c.objective);
    }
}

// This goal looks at the decorators that are left instead of adding up the broken ones, so Current
// goes down and is 0 at the end. It is therefore given the decorators after each break.
TEST(SimulatedGoals, AGlazeGoalIsCompleteOnceNoGlazeIsLeft) {
    SimulatedGridDecorators decorators;
    decorators.AddDecorator({0, 0}, GridDecoratorType::Barrier, 1);
    decorators.AddDecorator({1, 0}, GridDecoratorType::Barrier, 1);
    const std::unique_ptr<SimulatedGoal> goal =
        SimulationFactoryMethods::CreateGoal(Goal(PuzzleObjective::Glaze, 2));
    decorators.BreakAtPoint({0, 0});
    goal->GridDecoratorsBroken(decorators);
    EXPECT_FALSE(goal->Complete());
    decorators.BreakAtPoint({1, 0});
    goal->GridDecoratorsBroken(decorators);
    EXPECT_TRUE(goal->Complete());
    EXPECT_EQ(goal->Current, 0u);
}

TEST(SimulatedBattle, ATargetSummaryCountsBlockersTheirHealthAndSpecials) {
    const SimulatedGrid grid = SimBoard({"JX-", "IRC"}, kLegend);
    SimulatedGridDecorators decorators;
    decorators.AddDecorator({1, 0}, GridDecoratorType::Fog, 2);
    decorators.AddDecorator({2, 1}, GridDecoratorType::Barrier, 1);
    std::vector<SimulatedTile> tiles;
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 2; ++y)
            tiles.push_back(grid.At(x, y));
    }
    const SimulationAbilityTarget target({1, 1}, tiles, grid, decorators);
    // The jail, the plate, the ice cream and the fogged tile block; the item does not.
    EXPECT_EQ(target.BlockerCount, 4);
    // In order: the jail, the plate, the ice cream, the fog of 2 and the barrier under the row
    // clear. The barrier adds health without making its tile a blocker.
    EXPECT_EQ(target.HealthCount, 1 + 1 + 1 + 2 + 1);
    EXPECT_EQ(target.SpecialCount, 1);
    EXPECT_EQ(target.GoalCount, 0);
    EXPECT_EQ(target.Position, Int2(1, 1));
}

Hint ValuedHint(int value, std::vector<SimulatedTile> tiles = {}) {
    Hint hint({0, 0}, {1, 0}, Match(tiles));
    hint.hintValue = value;
    // The match above took a copy of the tiles, so they can be moved only now.
    hint.potentialTiles = std::move(tiles);
    hint.potentialDecorators.emplace();
    return hint;
}

// Addresses are compared because values alone could not tell tied hints apart. For the score the
// later of two equal hints wins. For a colour the number of its tiles comes before the value, and
// the earlier of two equal hints wins: four reds worth 60 beat three worth 200, and also the later
// four worth 90.
TEST(SimulatedStrategies, EachGoalPrefersWhatItCounts) {
    const SimulatedTile red(Plain(TileColor::Red), {0, 0});
    const SimulatedTile green(Plain(TileColor::Green), {0, 1});
    const SimulatedGrid grid = SimBoard({"I", "R", "G"}, kLegend);
    const SimulatedGridDecorators none;

    PuzzleSimulator::ScoreStrategy score;
    std::vector<Hint> hints = {ValuedHint(50), ValuedHint(90), ValuedHint(90), ValuedHint(10)};
    EXPECT_EQ(&score.GetBestHint(hints, grid, none), &hints[2]);

    ColorStrategy color(TileColor::Red);
    hints = {ValuedHint(200, {red, red, red}), ValuedHint(60, {red, red, red, red}),
             ValuedHint(90, {red, red, red, red})};
    EXPECT_EQ(&color.GetBestHint(hints, grid, none), &hints[1]);
    ColorStrategy colourless(TileColor::None);
    EXPECT_EQ(&colourless.GetBestHint(hints, grid, none), &hints[0]);

    // The item at the top counts once for each taken tile under it.
    ItemStrategy items;
    hints = {ValuedHint(500, {}), ValuedHint(10, {green}), ValuedHint(10, {red, green})};
    EXPECT_EQ(&items.GetBestHint(hints, grid, none), &hints[2]);

    SimulatedGridDecorators glaze;
    // The green at (0, 1) lies right under this glaze and the red at (1, 0) in another column, so
    // 10 beats 500. Without any glaze the value decides.
    glaze.AddDecorator({0, 2}, GridDecoratorType::Barrier, 1);
    BarrierStrategy barrier;
    hints = {ValuedHint(500, {SimulatedTile(Plain(TileColor::Red), {1, 0})}), ValuedHint(10, {green})};
    EXPECT_EQ(&barrier.GetBestHint(hints, grid, glaze), &hints[1]);
    EXPECT_EQ(&barrier.GetBestHint(hints, grid, none), &hints[0]);
}

// The battle goal prefers the hint with the reds and the score goal the last of the best valued.
// At 60 against 60 the primary choice stands, and at 61 the secondary one takes over. Once the
// secondary goal is complete it has no say, whatever the values.
TEST(SimulatedStrategies, TheSecondaryGoalWinsOnlyWithAStrictlyHigherValue) {
    PuzzleGoal goal;
    goal.primaryGoal = Goal(PuzzleObjective::EnemyBattle, 10);
    goal.secondaryGoal = Goal(PuzzleObjective::Score, 10);
    Search search(goal);
    const SimulatedTile red(Plain(TileColor::Red), {0, 0});
    const SimulatedGrid grid = SimBoard({"R"});
    std::vector<Hint> hints = {ValuedHint(60, {red, red, red}), ValuedHint(60)};
    EXPECT_EQ(&search.finder.GetBestHint(hints, grid, search.decorators), &hints[0]);
    hints[1].hintValue = 61;
    EXPECT_EQ(&search.finder.GetBestHint(hints, grid, search.decorators), &hints[1]);
    search.finder.SetSecondaryGoalComplete();
    EXPECT_EQ(&search.finder.GetBestHint(hints, grid, search.decorators), &hints[0]);
}

PuzzleData ScoreLevel(std::uint32_t score = 3000, std::uint8_t turns = 25) {
    PuzzleData level(9, 9);
    level.puzzleGoal.turnCount = turns;
    level.puzzleGoal.primaryGoal = Goal(PuzzleObjective::Score, score);
    // The last threshold equals the goal, so reaching the goal also means three stars.
    level.puzzleGoal.scoreThreshold = {1000, 2000, score};
    return level;
}

void ExpectSame(const SimulationResult& a, const SimulationResult& b) {
    EXPECT_EQ(a.totalScore, b.totalScore);
    EXPECT_EQ(a.flurryScore, b.flurryScore);
    EXPECT_EQ(a.moveCount, b.moveCount);
    EXPECT_EQ(a.totalBreaks, b.totalBreaks);
    EXPECT_EQ(a.bestChain, b.bestChain);
    EXPECT_EQ(a.match3s, b.match3s);
    EXPECT_EQ(a.colorCounts, b.colorCounts);
    EXPECT_EQ(a.victory, b.victory);
}

TEST(SimulatedLevels, AScoreLevelIsPlayedToItsEndAndASeedRepeatsIt) {
    const PuzzleData level = ScoreLevel();
    PuzzleGridSimulation first;
    const SimulationResult result = first.RunSimulation(level, 42);
    EXPECT_TRUE(result.victory);
    EXPECT_GT(result.moveCount, 0);
    EXPECT_LT(result.moveCount, 25);
    // The flurry follows the win, so its points are taken off: the moves alone must have reached
    // the goal.
    EXPECT_GE(result.totalScore - result.flurryScore, 3000);
    EXPECT_GT(result.flurryScore, 0);
    EXPECT_EQ(result.stars, 3);
    EXPECT_GT(result.match3s, 0);
    std::int64_t byColour = 0;
    for (const auto& [color, count] : result.colorCounts)
        byColour += count;
    EXPECT_EQ(byColour, result.totalBreaks);

    PuzzleGridSimulation second;
    ExpectSame(second.RunSimulation(level, 42), result);
    PuzzleGridSimulation other;
    EXPECT_NE(other.RunSimulation(level, 43).totalScore, result.totalScore);
}

/// A full board but for four gaps, with a plate, a jailed tile and a lockboxed one under glaze: tiles slide
/// round the gaps and stop at the fixed tiles.
PuzzleData ShapedLevel() {
    // A score far out of reach keeps the run going until its 25 turns are used up.
    PuzzleData level = ScoreLevel(100000000);
    // A selective spawn with an empty list leaves the cell empty, which is how the gaps are made.
    // A list of one entry leaves nothing to chance, so the fixed tiles are in place for any seed.
    const auto slot = [&level](int x, int y, std::vector<WeightedTileData> list,
                               GridDecoratorType glaze = GridDecoratorType::None) {
        GridTileSlot cell;
        cell.x = static_cast<std::uint8_t>(x);
        cell.y = static_cast<std::uint8_t>(y);
        cell.spawnType = GridTileSlot::SlotType::SelectiveSpawn;
        cell.tileSpawnWeights = std::move(list);
        cell.decorator = {glaze, 1};
        level.initialSpawns.push_back(cell);
    };
    for (const Int2 gap : {Int2{0, 8}, Int2{8, 8}, Int2{4, 0}, Int2{3, 4}})
        slot(gap.x, gap.y, {});
    slot(2, 2, {WeightedTileData({TileColor::Red, TileType::PlateObstacle, TileDecoratorType::None, 2}, 1)});
    slot(6, 5, {WeightedTileData({TileColor::Green, TileType::Basic, TileDecoratorType::Jail, 2}, 1)});
    slot(5, 3, {WeightedTileData({TileColor::Yellow, TileType::Basic, TileDecoratorType::Lockbox, 1}, 1)},
         GridDecoratorType::Barrier);
    return level;
}

TEST(SimulatedLevels, ARunOfAFixedSeedStaysWhatItWas) {
    // Pinned, so that a change to the rules or to their speed that changes a run is noticed.
    PuzzleData plain = ScoreLevel(4000);
    // The goal of 4000 stays above the last star. In the first case 8410 - 4300 = 4110 points came
    // from the moves, just past that goal, while the second never gets there and so has no flurry.
    plain.puzzleGoal.scoreThreshold = {1000, 2000, 3000};
    const struct {
        const char* name;
        PuzzleData level;
        int seed;
        std::int64_t totalScore;
        std::int64_t flurryScore;
        int moveCount;
        std::uint32_t totalBreaks;
        int bestChain;
        int match3s;
        int match4s;
        int match5s;
    } cases[] = {
        {"a full board won with a flurry", plain, 1, 8410, 4300, 9, 468, 4, 39, 8, 5},
        {"a board with gaps and fixed tiles", ShapedLevel(), 3, 6530, 0, 25, 230, 4, 63, 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PuzzleGridSimulation simulation;
        const SimulationResult result = simulation.RunSimulation(c.level, c.seed);
        EXPECT_EQ(result.totalScore, c.totalScore);
        EXPECT_EQ(result.flurryScore, c.flurryScore);
        EXPECT_EQ(result.moveCount, c.moveCount);
        EXPECT_EQ(result.totalBreaks, c.totalBreaks);
        EXPECT_EQ(result.bestChain, c.bestChain);
        EXPECT_EQ(result.match3s, c.match3s);
        EXPECT_EQ(result.match4s, c.match4s);
        EXPECT_EQ(result.match5s, c.match5s);
    }
}

TEST(SimulatedLevels, ALevelOutOfTurnsIsLostAndOneWithNoGoalIsWonAtOnce) {
    PuzzleGridSimulation lost;
    const SimulationResult defeat = lost.RunSimulation(ScoreLevel(1000000, 5), 1);
    EXPECT_FALSE(defeat.victory);
    EXPECT_EQ(defeat.moveCount, 5);
    EXPECT_EQ(defeat.flurryScore, 0);

    PuzzleData free = ScoreLevel();
    // This goal requires nothing, so it is met before the first move. The turns are still unused
    // then, and the whole score comes from the flurry.
    free.puzzleGoal.primaryGoal = Goal(PuzzleObjective::None);
    PuzzleGridSimulation won;
    const SimulationResult victory = won.RunSimulation(free, 1);
    EXPECT_TRUE(victory.victory);
    EXPECT_EQ(victory.moveCount, 0);
    EXPECT_GT(victory.flurryScore, 0);
    EXPECT_EQ(victory.flurryScore, victory.totalScore);
}

/// A level of four glazes, one of them two deep, played to its end.
void PlayGlazeLevel(std::uint32_t goalValue) {
    PuzzleData level = ScoreLevel();
    level.gridWidth = 7;
    level.gridHeight = 7;
    level.puzzleGoal.turnCount = 60;
    level.puzzleGoal.primaryGoal = Goal(PuzzleObjective::Glaze, goalValue);
    for (const Int2 cell : {Int2{0, 0}, Int2{3, 3}, Int2{6, 6}, Int2{2, 5}}) {
        GridTileSlot slot;
        slot.x = static_cast<std::uint8_t>(cell.x);
        slot.y = static_cast<std::uint8_t>(cell.y);
        slot.decorator = {GridDecoratorType::Barrier, cell == Int2{3, 3} ? std::uint8_t{2} : std::uint8_t{1}};
        level.initialSpawns.push_back(slot);
    }
    PuzzleGridSimulation simulation;
    const SimulationResult result = simulation.RunSimulation(level, 21);
    EXPECT_TRUE(result.victory);
    EXPECT_EQ(simulation.gridDecorators.Count(GridDecoratorType::Barrier), 0);
    // Counts glazed cells and not layers: the glaze at (3, 3) is two deep but adds 1, so the
    // result is 4 and not 5.
    EXPECT_EQ(result.gridDecoratorCounts.at(GridDecoratorType::Barrier), 4);
    EXPECT_GT(result.moveCount, 0);
    EXPECT_LT(result.moveCount, 60);
}

TEST(SimulatedLevels, AGlazeLevelIsWonOnceTheLastGlazeIsBroken) {
    // Level files leave the goal value at 0: the glaze on the board is what counts.
    for (const std::uint32_t goalValue : {4u, 0u}) {
        SCOPED_TRACE(goalValue);
        PlayGlazeLevel(goalValue);
    }
}

// The level is won at once with 30 turns unused, far more than the four tiles on the board, so the
// flurry must stop at what is there.
TEST(SimulatedLevels, AFlurryOnASmallBoardTakesNoMoreTilesThanItHas) {
    PuzzleData level = ScoreLevel();
    level.gridWidth = 2;
    level.gridHeight = 2;
    level.puzzleGoal.turnCount = 30;
    level.puzzleGoal.primaryGoal = Goal(PuzzleObjective::None);
    PuzzleGridSimulation simulation;
    const SimulationResult result = simulation.RunSimulation(level, 2);
    EXPECT_TRUE(result.victory);
    EXPECT_GT(result.flurryScore, 0);
}

TEST(SimulatedLevels, TheBestPairOfSpecialsIsPlayedAndCountedOnlyWhereThereIsOne) {
    // No turns, so the run ends on its first board: a row clear beside a column clear, in the bottom row.
    PuzzleData level = ScoreLevel(100000000, 0);
    level.gridWidth = 5;
    level.gridHeight = 5;
    for (const auto& [x, type] : {std::pair{1, TileType::RowClear}, std::pair{2, TileType::ColumnClear}}) {
        GridTileSlot slot;
        slot.x = static_cast<std::uint8_t>(x);
        slot.spawnType = GridTileSlot::SlotType::SelectiveSpawn;
        slot.tileSpawnWeights = {WeightedTileData({TileColor::Red, type, TileDecoratorType::None, 1}, 1)};
        level.initialSpawns.push_back(slot);
    }
    PuzzleGridSimulation simulation;
    EXPECT_EQ(simulation.RunSimulation(level, 4).matchDoubleSpecials, 0);
    // The run must have left the placed specials alone, since the swap below is made by hand on
    // the board it ended with.
    ASSERT_TRUE(HasAny(simulation.Tiles().At(1, 0).type(), TileType::SpecialTile));

    EXPECT_TRUE(simulation.ResolveSpecialSwap());
    EXPECT_EQ(simulation.specialSwapper.specialsSwapped, 1);
    // The pair clears the bottom row, and its holes wait for the next drop.
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(simulation.Tiles().At(x, 0).tileLife, 0) << x;
    // No special is left to pair.
    EXPECT_FALSE(simulation.ResolveSpecialSwap());
    EXPECT_EQ(simulation.specialSwapper.specialsSwapped, 1);
}

TEST(SimulatedLevels, HolesThatASpecialPairLeavesAreFilledBeforeTheBoardCountsAsStuck) {
    // With this seed a pair of specials clears most of the board on the 24th move, and nothing matches after.
    PuzzleGridSimulation simulation;
    const SimulationResult result = simulation.RunSimulation(ScoreLevel(100000000), 6000537);
    // The full count shows that the run went on after the 24th move. The seed meets this case only
    // while the draws keep their order, so a change to the rules may call for another one.
    EXPECT_EQ(result.moveCount, 25);
}

TEST(SimulatedLevels, ABoardThatNoShuffleCanHelpFailsTheRun) {
    PuzzleData level = ScoreLevel();
    level.gridWidth = 3;
    level.gridHeight = 3;
    // Plates neither match nor move in a shuffle, so this board has no move and cannot get one.
    // The run has to end with an error instead of shuffling forever.
    level.tileSpawnWeights = {{{TileColor::Green, TileType::PlateObstacle, TileDecoratorType::None, 1}, 1}};
    PuzzleGridSimulation simulation;
    EXPECT_THROW(simulation.RunSimulation(level, 1), SimulationError);
}

// An enemy that turns the bottom-left tile into a plate each time it acts.
class PlatingEnemy final : public IEnemySimulation {
public:
    class Ability final : public IEnemyAbility {
    public:
        explicit Ability(int& actions) : actions(actions) {}
        void ExecuteAction(SimulatedGrid& grid, SimulatedGridDecorators&) override {
            ++actions;
            grid.At(0, 0) = SimulatedTile(
                {TileColor::Obstacle, TileType::PlateObstacle, TileDecoratorType::None, 3}, {0, 0});
        }
        // Refers to the counter of the enemy, so the count goes on if several abilities are made,
        // and the enemy has to outlive them.
        int& actions;
    };

    std::unique_ptr<IEnemyAbility> CreateAbility() override {
        return std::make_unique<Ability>(actions);
    }

    int actions = 0;
};

// An action every 3 moves falls on moves 3, 6 and 9 of the 10, which makes 3. The goal is too high
// to reach, so no win cuts the run short. Damage is 1 a tile and 2 for a red one, so the total
// passes the number of breaks once reds are broken.
TEST(SimulatedLevels, TheEnemyActsEveryFewMovesAndItsWeakColourDoublesTheDamage) {
    PuzzleData level = ScoreLevel();
    level.puzzleGoal.turnCount = 10;
    level.puzzleGoal.primaryGoal = Goal(PuzzleObjective::EnemyBattle, 100000);
    const auto enemy = std::make_shared<PlatingEnemy>();
    PuzzleGridSimulation simulation;
    const SimulationResult result =
        simulation.RunSimulation(level, 5, SimulatedBattle{TileColor::Red, enemy, 3});
    EXPECT_FALSE(result.victory);
    EXPECT_EQ(enemy->actions, 3);
    EXPECT_GT(simulation.goalKeeper.primary->Current, result.totalBreaks);
}

// A charm that needs five tiles of its colour and breaks the whole bottom row when it fires.
class RowCharm final : public ISimulatedCharm {
public:
    explicit RowCharm(SimulatedGrid& grid) : grid(grid) {}

    void OnTilesBroken(const std::vector<SimulatedTile>& tiles) override {
        charge += static_cast<int>(std::ranges::count_if(
            tiles, [](const SimulatedTile& tile) { return tile.color() == TileColor::Red; }));
    }
    std::uint16_t RequiredCharge() const override {
        return 5;
    }
    bool IsCharged() const override {
        return charge >= 5;
    }
    // Fills the list with copies of the bottom row as it is now and leaves the breaking to the
    // caller. The charge goes back to 0, or the charm would count as full again at once; charge
    // beyond 5 is lost.
    void ResolvePlayerAbility(std::optional<std::vector<SimulatedTile>>& tiles) override {
        tiles.emplace();
        for (int x = 0; x < grid.Width(); ++x)
            tiles->push_back(grid.At(x, 0));
        charge = 0;
        ++uses;
    }
    std::int32_t JewelUses() const override {
        return uses;
    }

    SimulatedGrid& grid;
    int charge = 0;
    int uses = 0;
};

TEST(SimulatedLevels, AFullCharmFiresAfterTheMoveAndItsPointsAreCounted) {
    PuzzleGridSimulation simulation;
    const SimulationResult result = simulation.RunSimulation(
        ScoreLevel(100000, 12), 8, {},
        [](SimulatedGrid& grid, SimulatedGridDecorators&, const PuzzleData&, SimulatedHintSearch search,
           std::uint64_t /*seed*/) -> std::unique_ptr<ISimulatedCharm> {
            // The board is already filled when the charm is made, so the search it is handed finds
            // moves.
            EXPECT_FALSE(search(grid, {}).empty());
            return std::make_unique<RowCharm>(grid);
        });
    EXPECT_GT(result.jewelUses, 0u);
    // The charm fires at most once a move, so 12 turns allow 12 uses. Each use takes the nine
    // tiles of the bottom row, and a tile broken alone brings at least 10 points, hence 9 x 10 for
    // each use.
    EXPECT_LE(result.jewelUses, 12u);
    EXPECT_GE(result.pointsFromJewel, static_cast<std::int64_t>(result.jewelUses) * 9 * 10);
}

} // namespace
} // namespace varelon
