#pragma once

#include "board/level/puzzle_board.h"
#include "simulator/rules/simulation_records.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace varelon {

class SimulationEnemyBattle;

/// One goal of a simulated level: what it requires, how far it is, and what it follows.
class SimulatedGoal {
public:
    explicit SimulatedGoal(std::uint32_t required = 0) : Required(required) {}
    virtual ~SimulatedGoal() = default;

    bool Complete() const {
        return Current >= Required;
    }

    /// Goals that count tiles take their requirement from the starting board.
    virtual void Init(const SimulatedGrid& /*grid*/) {}
    virtual void TilesBroken(const std::vector<SimulatedTile>& /*tiles*/) {}
    virtual void GridDecoratorsBroken(const SimulatedGridDecorators& /*decorators*/) {}
    virtual void ScoreChanged(std::int64_t /*score*/) {}
    virtual void DamageTaken(std::uint32_t /*damage*/) {}

    std::uint32_t Required = 0;
    std::uint32_t Current = 0;
};

/// The goals that count tiles of one kind: every tile of exactly that kind on the board, each counted once it
/// is destroyed.
class TileTypeGoal : public SimulatedGoal {
public:
    using SimulatedGoal::SimulatedGoal;

    virtual TileType GoalType() const {
        return TileType::Any;
    }

    void Init(const SimulatedGrid& grid) override;
    void TilesBroken(const std::vector<SimulatedTile>& tiles) override;
};

/// The goals of cells: complete once no decorator of its kind is left.
class GridGoal : public SimulatedGoal {
public:
    using SimulatedGoal::SimulatedGoal;

    virtual GridDecoratorType GoalType() const {
        return GridDecoratorType::None;
    }

    void GridDecoratorsBroken(const SimulatedGridDecorators& decorators) override;
};

/// A tile goal of one kind, fixed by its declaration.
template <TileType kGoalType>
class TileTypeGoalOf final : public TileTypeGoal {
public:
    using TileTypeGoal::TileTypeGoal;

    TileType GoalType() const override {
        return kGoalType;
    }
};

class BarrierGoal final : public GridGoal {
public:
    using GridGoal::GridGoal;

    GridDecoratorType GoalType() const override {
        return GridDecoratorType::Barrier;
    }
};

using ItemGoal = TileTypeGoalOf<TileType::CollectItem>;

namespace PuzzleSimulator {

/// Complete from the start.
class EmptyGoal final : public SimulatedGoal {};

class ScoreGoal final : public SimulatedGoal {
public:
    using SimulatedGoal::SimulatedGoal;
    void ScoreChanged(std::int64_t score) override {
        Current = static_cast<std::uint32_t>(score);
    }
};

/// The enemy's health, worn down by the damage of each move.
class EnemyGoal final : public SimulatedGoal {
public:
    using SimulatedGoal::SimulatedGoal;
    /// The enemy's health becomes what the goal requires.
    void Initialize(std::uint32_t enemyHealth) {
        Required = enemyHealth;
    }
    void DamageTaken(std::uint32_t damage) override {
        Current += damage;
    }
};

/// Counts destroyed lockboxes; jails do not count.
class LockboxGoal final : public SimulatedGoal {
public:
    using SimulatedGoal::SimulatedGoal;
    void Init(const SimulatedGrid& grid) override;
    void TilesBroken(const std::vector<SimulatedTile>& tiles) override;
};

using IceCreamGoal = TileTypeGoalOf<TileType::IceCream>;
using HomeworkGoal = TileTypeGoalOf<TileType::Homework>;

} // namespace PuzzleSimulator

namespace SimulationFactoryMethods {

/// By the goal's objective; an unknown objective is complete from the start.
std::unique_ptr<SimulatedGoal> CreateGoal(const GoalThreshold& goal);

} // namespace SimulationFactoryMethods

/// The turns and the two goals of a simulated level, and the enemy's turn count in a battle.
class SimulationGoalKeeper {
public:
    SimulationGoalKeeper();
    ~SimulationGoalKeeper();

    /// The level's turns and goals. A battle attaches the enemy, which acts every `turnCounter` moves.
    void Initialize(SimulationEnemyBattle* battle, const PuzzleData& level);
    void SetupGoals(const SimulatedGrid& grid);

    void TilesChanged(const std::vector<SimulatedTile>& tiles);
    void GridDecoratorsBroken(const SimulatedGridDecorators& decorators);
    void ScoreChanged(std::int64_t score);
    void DamageApplied(std::uint32_t damage);
    void TookAction();

    bool PrimaryComplete() const {
        return primary->Complete();
    }
    bool SecondaryComplete() const {
        return secondary->Complete();
    }
    bool Victory() const {
        return PrimaryComplete() && SecondaryComplete();
    }
    bool Defeat() const {
        return TurnCount <= 0 && !Victory();
    }
    bool Complete() const {
        return Victory() || Defeat();
    }
    bool IsEnemyTurn() const {
        return enemy != nullptr && enemyTurnCount == currentEnemyTurn;
    }

    /// The enemy acts on the board when its turn has come; its count starts again.
    void ResolveEnemyTurn(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators);
    void ReportResults(SimulationResult& result) const;

    std::int32_t TurnCount = 0;
    SimulationEnemyBattle* enemy = nullptr;
    std::unique_ptr<SimulatedGoal> primary;
    std::unique_ptr<SimulatedGoal> secondary;
    std::int32_t totalTurns = 0;
    std::int32_t enemyTurnCount = 0;
    std::int32_t currentEnemyTurn = 0;
};

/// The score of a simulated level and its stars, and the points of the flurry and the charm.
class SimulationScoreKeeper {
public:
    void Initialize(const PuzzleData& level);
    /// Scores the step's broken matches at that chain, and recounts the stars.
    void TurnTaken(const BreakResolution& resolution, int chainCount);
    void ScoreUpdated(std::int64_t score);
    void AddPointsFromJewel(std::int64_t points) {
        pointsFromJewel += points;
    }
    void SetFlurryScore(std::int64_t score) {
        flurryScore = score;
    }

    static std::uint32_t CalculateScoreForMatch(const std::vector<SimulatedTile>& tiles, int chainCount);
    /// A fixed score for jailed tiles, plates and items; else ten a tile of the match up to six, at least
    /// the least value of its specials, and ten more for each later chain step.
    static std::uint32_t CalculateScoreForTile(const SimulatedTile& tile,
                                               std::span<const SimulatedTile> match, int chainCount);
    /// The same, for a match of `matchSize` tiles whose least value is already known (`LeastValue`).
    static std::uint32_t ScoreForTile(const SimulatedTile& tile, int matchSize, int leastValue,
                                      int chainCount);
    /// The highest least value of the specials in a match of three or more; 0 for a shorter one.
    static int LeastValue(std::span<const SimulatedTile> match);
    /// One a broken tile, and one more for a tile of the enemy's weak colour.
    static std::uint32_t CalculateDamage(const std::vector<SimulatedTile>& brokenTiles,
                                         TileColor targetColor);

    void ReportResults(SimulationResult& result) const;

    std::int64_t currentScore = 0;
    std::int64_t flurryScore = 0;
    std::int64_t pointsFromJewel = 0;
    std::uint8_t currentStars = 0;
    std::uint32_t starThreshold1 = 0;
    std::uint32_t starThreshold2 = 0;
    std::uint32_t starThreshold3 = 0;

private:
    void UpdateStars();
};

/// Counts breaks, matches and destroyed decorators for the report.
class SimulationMoveTracker {
public:
    void TurnTaken(const BreakResolution& resolution, int chainCount);
    void UpdateTileBreak(const SimulatedTile& tile);
    void UpdateMatch(const std::vector<SimulatedTile>& tiles);
    void UpdateBrokenGridDecorators(const SimulatedGridDecorator& decorator);
    /// Hands its maps over.
    void ReportResults(SimulationResult& result);

    std::uint32_t totalBreaks = 0;
    std::uint8_t bestChain = 0;
    std::uint16_t match3Count = 0;
    std::uint16_t match4Count = 0;
    std::uint16_t match5Count = 0;
    std::uint16_t match6Count = 0;
    std::map<TileColor, std::int64_t> breaksByColor;
    std::map<TileType, std::int64_t> breaksByType;
    std::map<TileDecoratorType, std::int64_t> decoratorBreaks;
    std::map<GridDecoratorType, std::int64_t> gridDecoratorBreaks;
};

} // namespace varelon
