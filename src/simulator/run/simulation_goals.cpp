/*
 * Keeps the books of a simulated run: progress towards two goals, the score with its stars, and
 * the break statistics. The goal keeper passes every event to both goals, and each goal type
 * reacts to the events that concern it. The score keeper and the move tracker read the same break
 * resolutions, step by step, while the goals hear of a move once its cascade has ended. Initialize
 * comes first, then SetupGoals on the finished board, then the events.
 */
#include "simulator/run/simulation_goals.h"

#include "board/scoring/tile_score_utils.h"
#include "simulator/run/simulation_battle.h"

#include <algorithm>

namespace varelon {

namespace {

// Visits every cell, those without a tile included, so the test alone decides what counts.
template <class Test>
std::uint32_t CountCells(const SimulatedGrid& grid, Test test) {
    std::uint32_t count = 0;
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y)
            count += test(grid.At(x, y)) ? 1 : 0;
    }
    return count;
}

} // namespace

void TileTypeGoal::Init(const SimulatedGrid& grid) {
    // Replaces the value the goal was made with by the number of such tiles on the starting board.
    Required = CountCells(grid, [this](const SimulatedTile& tile) { return tile.type() == GoalType(); });
}

void TileTypeGoal::TilesBroken(const std::vector<SimulatedTile>& tiles) {
    for (const SimulatedTile& tile : tiles) {
        // A tile that was hit but has life left adds nothing; it counts when the hit that takes
        // its last life is reported.
        if (tile.type() == GoalType() && tile.tileLife == 0) ++Current;
    }
}

void GridGoal::GridDecoratorsBroken(const SimulatedGridDecorators& decorators) {
    // Taken anew from the decorators at each call, so this number follows the board during play
    // instead of staying at its starting value.
    Required = static_cast<std::uint32_t>(decorators.Count(GoalType()));
}

void PuzzleSimulator::LockboxGoal::Init(const SimulatedGrid& grid) {
    Required = CountCells(
        grid, [](const SimulatedTile& tile) { return tile.decoratorType() == TileDecoratorType::Lockbox; });
}

void PuzzleSimulator::LockboxGoal::TilesBroken(const std::vector<SimulatedTile>& tiles) {
    for (const SimulatedTile& tile : tiles) {
        // The box's own life decides, not that of the tile it sits on.
        if (tile.decoratorType() == TileDecoratorType::Lockbox && tile.decoratorLife == 0) ++Current;
    }
}

std::unique_ptr<SimulatedGoal> SimulationFactoryMethods::CreateGoal(const GoalThreshold& goal) {
    using namespace PuzzleSimulator;
    const std::uint32_t value = goal.goalValue;
    switch (goal.objective) {
    case PuzzleObjective::Score:
        return std::make_unique<ScoreGoal>(value);
    case PuzzleObjective::EnemyBattle:
        return std::make_unique<PuzzleSimulator::EnemyGoal>(value);
    case PuzzleObjective::Jailbreak:
        return std::make_unique<LockboxGoal>(value);
    case PuzzleObjective::IceCream:
        return std::make_unique<IceCreamGoal>(value);
    case PuzzleObjective::Glaze:
        return std::make_unique<BarrierGoal>(value);
    case PuzzleObjective::Homework:
        return std::make_unique<HomeworkGoal>(value);
    case PuzzleObjective::ItemDrop:
        return std::make_unique<ItemGoal>(value);
    case PuzzleObjective::None:
        break;
    }
    // An objective without a goal still gets an object, so the keeper can call both goals without
    // testing for null.
    return std::make_unique<EmptyGoal>();
}

SimulationGoalKeeper::SimulationGoalKeeper() = default;
SimulationGoalKeeper::~SimulationGoalKeeper() = default;

void SimulationGoalKeeper::Initialize(SimulationEnemyBattle* battle, const PuzzleData& level) {
    TurnCount = level.puzzleGoal.turnCount;
    primary = SimulationFactoryMethods::CreateGoal(level.puzzleGoal.primaryGoal);
    secondary = SimulationFactoryMethods::CreateGoal(level.puzzleGoal.secondaryGoal);
    // Kept as a plain pointer and not owned, so the battle must outlive its use by this keeper.
    enemy = battle;
    enemyTurnCount = battle ? battle->TurnCounter() : 0;
    // With no battle, or a health of 0, an enemy goal keeps the value from the level.
    if (!battle || battle->EnemyHealth() == 0) return;
    for (SimulatedGoal* goal : {primary.get(), secondary.get()}) {
        // The cast gives null for every other goal type, so only enemy goals take the battle's
        // health.
        if (auto* enemyGoal = dynamic_cast<PuzzleSimulator::EnemyGoal*>(goal))
            enemyGoal->Initialize(battle->EnemyHealth());
    }
}

void SimulationGoalKeeper::SetupGoals(const SimulatedGrid& grid) {
    primary->Init(grid);
    secondary->Init(grid);
}

void SimulationGoalKeeper::TilesChanged(const std::vector<SimulatedTile>& tiles) {
    primary->TilesBroken(tiles);
    secondary->TilesBroken(tiles);
}

void SimulationGoalKeeper::GridDecoratorsBroken(const SimulatedGridDecorators& decorators) {
    primary->GridDecoratorsBroken(decorators);
    secondary->GridDecoratorsBroken(decorators);
}

void SimulationGoalKeeper::ScoreChanged(std::int64_t score) {
    primary->ScoreChanged(score);
    secondary->ScoreChanged(score);
}

void SimulationGoalKeeper::DamageApplied(std::uint32_t damage) {
    primary->DamageTaken(damage);
    secondary->DamageTaken(damage);
}

void SimulationGoalKeeper::TookAction() {
    ++totalTurns;
    --TurnCount;
    // The counter stands still when the enemy has no turn count, so its turn never falls due.
    if (enemyTurnCount > 0) ++currentEnemyTurn;
}

void SimulationGoalKeeper::ResolveEnemyTurn(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) {
    // Does nothing until the counter has reached the count exactly. Setting it to 0 afterwards
    // starts the next interval.
    if (enemyTurnCount == 0 || enemyTurnCount != currentEnemyTurn) return;
    if (enemy) enemy->ExecuteAction(grid, gridDecorators);
    currentEnemyTurn = 0;
}

void SimulationGoalKeeper::ReportResults(SimulationResult& result) const {
    // Narrowed to 16 bits: more than 65535 moves would wrap around.
    result.moveCount = static_cast<std::uint16_t>(totalTurns);
    result.victory = Victory();
}

void SimulationScoreKeeper::Initialize(const PuzzleData& level) {
    const ScoreThreshold& stars = level.puzzleGoal.scoreThreshold;
    starThreshold1 = stars.star1;
    starThreshold2 = stars.star2;
    starThreshold3 = stars.star3;
    currentScore = 0;
    // A threshold of 0 counts as reached before the first point, and the highest such star wins.
    currentStars = starThreshold3 == 0 ? 3 : starThreshold2 == 0 ? 2 : starThreshold1 == 0 ? 1 : 0;
}

void SimulationScoreKeeper::UpdateStars() {
    // Tested from the top, and reaching a threshold is enough: with 1000, 2000 and 3000, a score
    // of 2000 gives 2 stars.
    currentStars = currentScore >= starThreshold3   ? 3
                   : currentScore >= starThreshold2 ? 2
                   : currentScore >= starThreshold1 ? 1
                                                    : 0;
}

void SimulationScoreKeeper::TurnTaken(const BreakResolution& resolution, int chainCount) {
    // Only tiles inside matches score. Tiles that the resolution lists as broken outside a match
    // earn nothing here.
    if (resolution.brokenMatches) {
        for (const Match& match : *resolution.brokenMatches) {
            currentScore += CalculateScoreForMatch(match.tiles, chainCount);
        }
    }
    UpdateStars();
}

void SimulationScoreKeeper::ScoreUpdated(std::int64_t score) {
    // Sets the total and does not add to it, unlike TurnTaken.
    currentScore = score;
    UpdateStars();
}

std::uint32_t SimulationScoreKeeper::CalculateScoreForMatch(const std::vector<SimulatedTile>& tiles,
                                                            int chainCount) {
    // The least value is the match's, so it is looked up once and not once a tile.
    const int least = LeastValue(tiles);
    std::uint32_t sum = 0;
    for (const SimulatedTile& tile : tiles)
        sum += ScoreForTile(tile, static_cast<int>(tiles.size()), least, chainCount);
    return sum;
}

std::uint32_t SimulationScoreKeeper::CalculateScoreForTile(const SimulatedTile& tile,
                                                           std::span<const SimulatedTile> match,
                                                           int chainCount) {
    return ScoreForTile(tile, static_cast<int>(match.size()), LeastValue(match), chainCount);
}

std::uint32_t SimulationScoreKeeper::ScoreForTile(const SimulatedTile& tile, int matchSize, int leastValue,
                                                  int chainCount) {
    // A score of 0 means that the tile has no fixed value. A fixed value ignores match size and
    // chain.
    if (const std::uint32_t fixed = TileScoreUtils::GetOverrideScore(tile.type(), tile.decoratorType())) {
        return fixed;
    }
    // Four tiles at chain 2 give 40 + 20 - 10 = 50 each, so 200 for the match. Sizes above 6 count
    // as 6, and a least value of 50 lifts a match of three from 30 to 50 before the chain is
    // added. At chain 0 each tile gets 10 less than at chain 1.
    return static_cast<std::uint32_t>(std::max(10 * std::min(matchSize, 6), leastValue) + 10 * chainCount -
                                      10);
}

int SimulationScoreKeeper::LeastValue(std::span<const SimulatedTile> match) {
    int least = 0;
    // The highest minimum among the tiles holds for the whole match, so one valuable tile raises
    // its neighbours too. Matches of one or two tiles have no such floor.
    if (match.size() >= 3) {
        for (const SimulatedTile& other : match)
            least = std::max(least, TileScoreUtils::GetMinimumValue(other.type()));
    }
    return least;
}

std::uint32_t SimulationScoreKeeper::CalculateDamage(const std::vector<SimulatedTile>& brokenTiles,
                                                     TileColor targetColor) {
    std::uint32_t damage = 0;
    // Three broken tiles, two of them in the target colour, deal 2 + 2 + 1 = 5.
    for (const SimulatedTile& tile : brokenTiles)
        damage += Matches(tile.color(), targetColor) ? 2 : 1;
    return damage;
}

void SimulationScoreKeeper::ReportResults(SimulationResult& result) const {
    result.totalScore = currentScore;
    result.flurryScore = flurryScore;
    result.pointsFromJewel = pointsFromJewel;
    result.stars = currentStars;
}

void SimulationMoveTracker::TurnTaken(const BreakResolution& resolution, int chainCount) {
    // The narrowing to 8 bits holds because the run stops a cascade at 101 steps. Chains start at
    // 0 after a move, so a cascade of three steps reports 2.
    bestChain = std::max(bestChain, static_cast<std::uint8_t>(chainCount));
    for (const SimulatedTile& tile : resolution.brokenTiles)
        UpdateTileBreak(tile);
    if (resolution.brokenMatches) {
        for (const Match& match : *resolution.brokenMatches)
            UpdateMatch(match.tiles);
    }
    if (resolution.brokenGridDecrators) {
        for (const SimulatedGridDecorator& decorator : *resolution.brokenGridDecrators) {
            UpdateBrokenGridDecorators(decorator);
        }
    }
}

void SimulationMoveTracker::UpdateTileBreak(const SimulatedTile& tile) {
    // Counts every entry without a look at its life, so a tile reported in two steps adds 2. The
    // decorator below counts only once its life is 0.
    ++totalBreaks;
    ++breaksByColor[tile.color()];
    ++breaksByType[tile.type()];
    if (tile.decoratorType() != TileDecoratorType::None && tile.decoratorLife == 0) {
        ++decoratorBreaks[tile.decoratorType()];
    }
}

void SimulationMoveTracker::UpdateMatch(const std::vector<SimulatedTile>& tiles) {
    switch (tiles.size()) {
    case 0:
    case 1:
    case 2:
        // Single cells, as the charm and the flurry break them, are not matches in these
        // statistics.
        return;
    case 3:
        ++match3Count;
        return;
    case 4:
        ++match4Count;
        return;
    case 5:
        ++match5Count;
        return;
    default:
        // Six tiles and more share this count.
        ++match6Count;
    }
}

void SimulationMoveTracker::UpdateBrokenGridDecorators(const SimulatedGridDecorator& decorator) {
    // A decorator that was hit and has life left is not yet broken.
    if (decorator.life == 0) ++gridDecoratorBreaks[decorator.decoratorType];
}

void SimulationMoveTracker::ReportResults(SimulationResult& result) {
    result.totalBreaks = totalBreaks;
    result.bestChain = bestChain;
    result.match3s = match3Count;
    result.match4s = match4Count;
    result.match5s = match5Count;
    result.match6s = match6Count;
    // The maps are moved and not copied, which is why this method is not const and belongs at the
    // end of a run.
    result.tileCounts = std::move(breaksByType);
    result.colorCounts = std::move(breaksByColor);
    result.decoratorCounts = std::move(decoratorBreaks);
    result.gridDecoratorCounts = std::move(gridDecoratorBreaks);
}

} // namespace varelon
