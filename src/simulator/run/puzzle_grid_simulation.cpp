/*
 * Runs a level from its seed to its result. Startup builds the workers and the board, RunLoop
 * plays moves until the goal keeper reports the end, and GatherResults collects the counts. Each
 * move swaps, then repeats break, transform and drop until nothing matches, and only then tells
 * the goals, the enemy and the charm. The workers share the board, the lists of what the current
 * move broke and the chain count, so those must be reset before each move.
 */
#include "simulator/run/puzzle_grid_simulation.h"

#include <algorithm>

namespace varelon {

namespace {

// Neither a cell without a tile nor a hole, which is a tile whose life is 0.
bool IsLive(const SimulatedTile& tile) {
    return !tile.IsEmpty() && tile.tileLife != 0;
}

} // namespace

SimulationResult PuzzleGridSimulation::RunSimulation(const PuzzleData& level, int seed,
                                                     const std::optional<SimulatedBattle>& battle,
                                                     const SimulatedCharmFactory& charm) {
    data = level;
    return Simulate(seed, battle, charm);
}

SimulationResult PuzzleGridSimulation::Simulate(int seed, const std::optional<SimulatedBattle>& battle,
                                                const SimulatedCharmFactory& charm) {
    Startup(seed, battle, charm);
    RunLoop();
    SimulationResult result;
    GatherResults(result);
    return result;
}

// The order matters. The enemy exists before the goal keeper reads its health and turn counter,
// and the spawner is seeded before it draws the board. Starting matches are replaced before
// SetupGoals, so that the goals count the tiles that play begins with.
void PuzzleGridSimulation::Startup(int seed, const std::optional<SimulatedBattle>& battle,
                                   const SimulatedCharmFactory& charm) {
    brokenTiles.reserve(81);
    brokenDecorators.reserve(81);
    if (battle) {
        enemy = std::make_unique<SimulationEnemyBattle>(*battle);
        enemy->InitializeBattle(seed);
    }
    const TileColor targetColor = enemy ? enemy->TargetColor() : TileColor::None;

    goalKeeper.Initialize(enemy.get(), data);
    scoreKeeper.Initialize(data);
    mover.Initialize(&spawner);
    gridDecorators.Initialize(data);
    hintFinder.Initialize(std::make_unique<PuzzleSimulator::HintSimulator>(mover, matcher), data,
                          targetColor);
    spawner.Initialize(seed);
    shuffler.Init(seed);
    tiles = spawner.CreateBoard(data);

    if (const std::vector<Match>& matches = matcher.GetMatches(tiles); !matches.empty()) {
        spawner.ReplaceMatches(matches, tiles);
    }
    goalKeeper.SetupGoals(tiles);
    // The glaze goals count what the board holds from the start, as the live board does, and not the
    // level's goal value.
    goalKeeper.GridDecoratorsBroken(gridDecorators);

    if (charm) {
        jewelTracker = charm(
            tiles, gridDecorators, data,
            [this](const SimulatedGrid& grid, const SimulatedGridDecorators& decorators) {
                return HintMatches(grid, decorators);
            },
            static_cast<std::uint64_t>(seed));
    }
}

// The lists grow over all steps of a cascade and are read once at its end, so a leftover entry
// would count again for the next move.
void PuzzleGridSimulation::ClearMove() {
    brokenTiles.clear();
    brokenDecorators.clear();
}

void PuzzleGridSimulation::RunLoop() {
    while (!goalKeeper.Complete())
        PlayMove();
    // TookAction lowers TurnCount with each move, so what remains here is the number of turns the
    // win left over.
    if (goalKeeper.Victory() && goalKeeper.TurnCount > 0) ResolveFlurry();
}

void PuzzleGridSimulation::PlayMove() {
    chainCount = 0;
    ClearMove();

    std::vector<Hint>* hints = &hintFinder.GetHints(tiles, gridDecorators);
    // A special pair leaves its holes for the next drop, which never comes when nothing matches after it:
    // such a board is settled first, since no shuffle fills a hole.
    if (hints->empty() && HasHoles()) {
        mover.DropTiles(tiles);
        hints = &hintFinder.GetHints(tiles, gridDecorators);
    }
    // The search is repeated after every shuffle, because the old hints name positions of the old
    // board. The error comes only when the hundredth shuffle has been searched too.
    for (int shuffles = 0; hints->empty(); ++shuffles) {
        if (shuffles == kMaxShuffles) {
            throw SimulationError(
                "No move found after 100 shuffles: the board cannot be played. Failing result.");
        }
        shuffler.ShuffleStable(tiles);
        hints = &hintFinder.GetHints(tiles, gridDecorators);
    }
    // Copied: the charm's search below reuses the finder's list.
    PlayHint(hintFinder.GetBestHint(*hints, tiles, gridDecorators));
}

void PuzzleGridSimulation::Begin(const PuzzleData& level, int seed,
                                 const std::optional<SimulatedBattle>& battle,
                                 const SimulatedCharmFactory& charm) {
    data = level;
    Startup(seed, battle, charm);
}

// Resets the same state as PlayMove, but neither settles holes nor shuffles first. The empty match
// is enough, since ResolveSwap reads only the two positions. Begin must have run.
void PuzzleGridSimulation::PlaySwap(Int2 origin, Int2 destination) {
    chainCount = 0;
    ClearMove();
    PlayHint(Hint(origin, destination, Match()));
}

// Goals and charm read brokenTiles here, before PlayCharm, because a firing charm clears the list
// for its own breaks. The score is passed as the running total, the damage as this move's share.
// The enemy and the charm still get their turn when this move has completed the goals.
void PuzzleGridSimulation::PlayHint(const Hint& hint) {
    ResolveSwap(hint);
    ResolveMatchesInGrid();

    goalKeeper.TilesChanged(brokenTiles);
    if (jewelTracker) jewelTracker->OnTilesBroken(brokenTiles);
    goalKeeper.GridDecoratorsBroken(gridDecorators);
    goalKeeper.ScoreChanged(scoreKeeper.currentScore);
    goalKeeper.DamageApplied(
        SimulationScoreKeeper::CalculateDamage(brokenTiles, enemy ? enemy->TargetColor() : TileColor::None));

    goalKeeper.TookAction();
    if (goalKeeper.PrimaryComplete()) hintFinder.SetPrimaryGoalComplete();
    if (goalKeeper.SecondaryComplete()) hintFinder.SetSecondaryGoalComplete();

    // TookAction has just raised the counter and the enemy's turn sets it back to 0, so with a
    // count of 3 the enemy acts after moves 3, 6 and 9.
    if (enemy && goalKeeper.enemyTurnCount > 0 && goalKeeper.currentEnemyTurn == goalKeeper.enemyTurnCount) {
        ResolveEnemyTurn();
    }
    PlayCharm();
}

bool PuzzleGridSimulation::HasHoles() const {
    for (int x = 0; x < tiles.Width(); ++x) {
        for (int y = 0; y < tiles.Height(); ++y) {
            const SimulatedTile& tile = tiles.At(x, y);
            if (!tile.IsEmpty() && tile.tileLife == 0) return true;
        }
    }
    return false;
}

void PuzzleGridSimulation::ResolveSwap(const Hint& hint) {
    const BreakResult effect = mover.SwapTiles(hint.swapOrigin, hint.swapDestination, tiles);
    // Without a special effect the swap itself breaks nothing; whatever it lined up is found by
    // the matcher in ResolveMatchesInGrid.
    if (!effect.IsValid()) return;

    // The pair's holes wait for the next drop.
    BreakResolution resolution = breaker.ExecuteSpecialBreak(effect, tiles);
    brokenTiles.insert(brokenTiles.end(), resolution.brokenTiles.begin(), resolution.brokenTiles.end());
    moveTracker.TurnTaken(resolution, chainCount);
    scoreKeeper.TurnTaken(resolution, chainCount);
}

void PuzzleGridSimulation::ResolveMatchesInGrid() {
    std::vector<Match> matches = matcher.GetMatches(tiles);
    for (int steps = 0; !matches.empty();) {
        BreakResolution resolution = breaker.ResolveBreaks(matches, tiles);
        ApplyResolution(resolution);
        matches = matcher.GetMatches(tiles);
        // Raised after the step is scored, so a move's first matches score with chain 0 and the
        // next with chain 1.
        ++chainCount;
        // Tested after the step, so 100 steps pass and the step numbered 101 throws, even if it
        // left no match behind.
        if (++steps == kMaxChainSteps) {
            throw SimulationError("Detected a locked grid during player turn. Failing result.");
        }
    }
}

// Decorators and obstacles see the resolution before it is recorded and scored, so anything they
// add to it counts. The drop comes last, because it moves tiles while the positions in the
// resolution belong to the board before it.
void PuzzleGridSimulation::ApplyResolution(BreakResolution& resolution) {
    gridDecorators.ResolveBrokenGridDecorators(resolution);
    breaker.BreakObstacles(resolution, tiles);
    brokenTiles.insert(brokenTiles.end(), resolution.brokenTiles.begin(), resolution.brokenTiles.end());
    if (resolution.brokenGridDecrators) {
        brokenDecorators.insert(brokenDecorators.end(), resolution.brokenGridDecrators->begin(),
                                resolution.brokenGridDecrators->end());
    }
    moveTracker.TurnTaken(resolution, chainCount);
    scoreKeeper.TurnTaken(resolution, chainCount);
    transformer.ResolveTransformations(resolution, tiles);
    mover.DropTiles(tiles);
}

void PuzzleGridSimulation::ResolveEnemyTurn() {
    // The goal keeper lets the enemy act and restarts its counter; the board is settled
    // afterwards.
    goalKeeper.ResolveEnemyTurn(tiles, gridDecorators);
    SettleEnemyTurn();
}

void PuzzleGridSimulation::PlayEnemyTurn() {
    if (!enemy) return;
    // Goes past the goal keeper, so the count towards the enemy's next regular turn stays as it
    // is.
    enemy->ExecuteAction(tiles, gridDecorators);
    SettleEnemyTurn();
}

void PuzzleGridSimulation::PlayCharm() {
    if (jewelTracker && jewelTracker->RequiredCharge() != 0 && jewelTracker->IsCharged()) {
        ResolvePlayerAbility();
    }
}

void PuzzleGridSimulation::SettleEnemyTurn() {
    // The enemy's own cascade scores nothing, counts nothing and hits no decorators or obstacles.
    for (int steps = 0;; ++steps) {
        if (steps == kMaxChainSteps) {
            throw SimulationError("Detected a locked grid during enemy turn. Failing result.");
        }
        const std::vector<Match>& matches = matcher.GetMatches(tiles);
        if (matches.empty()) return;
        const BreakResolution resolution = breaker.ResolveBreaks(matches, tiles);
        transformer.ResolveTransformations(resolution, tiles);
        mover.DropTiles(tiles);
    }
}

void PuzzleGridSimulation::ResolvePlayerAbility() {
    ClearMove();
    // The cells the charm breaks and the first matches after them both score with chain 1, as the
    // chain rises only inside ResolveMatchesInGrid.
    chainCount = 1;
    const std::int64_t before = scoreKeeper.currentScore;

    std::optional<std::vector<SimulatedTile>> charmed;
    jewelTracker->ResolvePlayerAbility(charmed);
    if (charmed) {
        std::vector<Match> matches;
        matches.reserve(charmed->size());
        // Each cell becomes a match of its own, so cells that do not touch can be broken in one
        // step.
        for (const SimulatedTile& tile : *charmed)
            matches.emplace_back(std::vector<SimulatedTile>{tile});
        BreakResolution resolution = breaker.ResolveBreaks(matches, tiles);
        ApplyResolution(resolution);
    }
    // Runs even when the charm named no cells, since it holds the board itself and may have lined
    // up a match.
    ResolveMatchesInGrid();
    // The difference covers the cascade too: from 500 to 740 credits the charm with 240.
    scoreKeeper.AddPointsFromJewel(scoreKeeper.currentScore - before);
}

void PuzzleGridSimulation::ResolveFlurry() {
    flurryChain = 0;
    const std::int64_t before = scoreKeeper.currentScore;
    const int turnsLeft = goalKeeper.TurnCount;
    // Five turns a round: 12 turns left make rounds of 5, 5 and 2. TurnCount itself is not
    // lowered.
    for (int offset = 0; offset < turnsLeft; offset += 5) {
        ClearMove();
        chainCount = 1;
        TransformForFlurry(std::min(5, turnsLeft - offset));
        BreakResolution resolution = BreakForFlurry();
        // Scored here and once more as it is applied: each flurry break counts twice.
        scoreKeeper.TurnTaken(resolution, chainCount);
        ApplyResolution(resolution);
        ResolveMatchesInGrid();
    }
    scoreKeeper.SetFlurryScore(scoreKeeper.currentScore - before);
}

void PuzzleGridSimulation::TransformForFlurry(int count) {
    std::vector<Int2> positions;
    for (int x = 0; x < tiles.Width(); ++x) {
        for (int y = 0; y < tiles.Height(); ++y) {
            const SimulatedTile& tile = tiles.At(x, y);
            if (IsLive(tile) && HasAny(tile.type(), TileType::Basic)) positions.push_back({x, y});
        }
    }
    // The cells are gathered in a fixed order and mixed by the seeded shuffler, so the choice
    // repeats with the seed.
    shuffler.ShuffleList(positions);

    TileType type = TileType::BoxClear;
    // One type serves the whole round. The first, third and fifth rounds draw rows or columns; the
    // rounds between them use boxes and take no draw.
    if (flurryChain % 2 == 0)
        type = shuffler.random->Next(0, 2) == 0 ? TileType::RowClear : TileType::ColumnClear;
    ++flurryChain;

    // A board with fewer plain tiles than turns left gives what it has.
    const std::size_t taken = std::min(positions.size(), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < taken; ++i) {
        const SimulatedTile& tile = tiles.At(positions[i]);
        // Only the type changes; colour, decorator and the data's life carry over to the new tile.
        tiles.At(positions[i]) =
            SimulatedTile({tile.color(), type, tile.decoratorType(), tile.tileData.tileLife}, positions[i]);
    }
}

// Chooses by type and not by the cells just transformed, so a tile of such a type that stood there
// earlier breaks in the same step.
BreakResolution PuzzleGridSimulation::BreakForFlurry() {
    constexpr auto kFlurrySpecials = static_cast<TileType>(118);
    std::vector<Match> matches;
    for (int x = 0; x < tiles.Width(); ++x) {
        for (int y = 0; y < tiles.Height(); ++y) {
            const SimulatedTile& tile = tiles.At(x, y);
            if (IsLive(tile) && HasAny(tile.type(), kFlurrySpecials)) {
                matches.emplace_back(std::vector<SimulatedTile>{tile});
            }
        }
    }
    return breaker.ResolveBreaks(matches, tiles);
}

bool PuzzleGridSimulation::ResolveSpecialSwap() {
    const std::optional<Hint> hint = specialSwapper.GetDoubleSpecialHint(tiles);
    if (!hint) return false;
    // Only the swap is resolved here: no cascade, drop or turn count follows.
    ResolveSwap(*hint);
    specialSwapper.OnSpecialSwap();
    return true;
}

std::vector<TilePosMatch> PuzzleGridSimulation::HintMatches(const SimulatedGrid& grid,
                                                            const SimulatedGridDecorators& decorators) {
    std::vector<TilePosMatch> found;
    // Searches the board it is given with the run's own finder, which replaces the list that
    // earlier hints pointed into.
    for (const Hint& hint : hintFinder.GetHints(grid, decorators)) {
        TilePosMatch match{hint.swapOrigin, hint.swapDestination, {}};
        if (hint.potentialTiles) {
            for (const SimulatedTile& tile : *hint.potentialTiles) {
                match.tiles.emplace_back(tile, decorators.GetDecoratorAtPoint(tile.position));
            }
        }
        found.push_back(std::move(match));
    }
    return found;
}

void PuzzleGridSimulation::GatherResults(SimulationResult& result) {
    goalKeeper.ReportResults(result);
    scoreKeeper.ReportResults(result);
    // Moves the tracker's maps into the result, so results are gathered once per run.
    moveTracker.ReportResults(result);
    if (jewelTracker) result.jewelUses = static_cast<std::uint32_t>(jewelTracker->JewelUses());
    specialSwapper.ReportResults(result);
}

SimulationResult Simulation::RunSimulation(int seed, const std::optional<SimulatedBattle>& battle,
                                           const SimulatedCharmFactory& charm) const {
    // A new object for each call, so repeated runs share no state and the stored level stays
    // unchanged.
    PuzzleGridSimulation simulation;
    return simulation.RunSimulation(boardData, seed, battle, charm);
}

} // namespace varelon
