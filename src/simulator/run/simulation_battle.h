#pragma once

#include "content/tile_color.h"
#include "simulator/rules/simulation_records.h"
#include "simulator/tile_pos.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace varelon {

struct PuzzleData;

/// The enemy's ability as a simulated run plays it: its twin acts on the run's own board.
class IEnemyAbility {
public:
    virtual ~IEnemyAbility() = default;
    virtual void ExecuteAction(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) = 0;
};

/// Makes the enemy's ability for one run, so that runs side by side share nothing.
class IEnemySimulation {
public:
    virtual ~IEnemySimulation() = default;
    virtual std::unique_ptr<IEnemyAbility> CreateAbility() = 0;
    /// For a run of that seed: an ability that draws only from the seed, so that the run repeats.
    virtual std::unique_ptr<IEnemyAbility> CreateSeededAbility(int /*seed*/) {
        return CreateAbility();
    }
};

/// The enemy of a simulated battle, and the hero's colour, whose tiles deal double damage.
struct SimulatedBattle {
    /// The hero's affinity colour.
    TileColor targetColor = TileColor::None;
    /// None for an enemy that never acts.
    std::shared_ptr<IEnemySimulation> enemySimulation;
    /// Moves between two of the enemy's actions; 0 for none.
    std::int32_t turnCounter = 0;
    /// What a battle goal requires, when above 0; else the goal's own value.
    std::uint32_t enemyHealth = 0;
};

/// The simulated enemy of one run.
class SimulationEnemyBattle {
public:
    explicit SimulationEnemyBattle(SimulatedBattle battle) : battle(std::move(battle)) {}

    /// A new ability of the enemy's, for this run.
    void InitializeBattle(int seed = 0);
    /// The ability acts; without one, nothing happens.
    void ExecuteAction(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators);

    TileColor TargetColor() const {
        return battle.targetColor;
    }

    std::int32_t TurnCounter() const {
        return battle.turnCounter;
    }

    std::uint32_t EnemyHealth() const {
        return battle.enemyHealth;
    }

private:
    SimulatedBattle battle;
    std::unique_ptr<IEnemyAbility> enemyAbility;
};

/// The charm of a simulated run: its charge from the tiles that the run breaks, and its twin, which fires
/// when the charm is full.
class ISimulatedCharm {
public:
    virtual ~ISimulatedCharm() = default;

    virtual void OnTilesBroken(const std::vector<SimulatedTile>& tiles) = 0;
    /// 0 for no charm, which never fires.
    virtual std::uint16_t RequiredCharge() const = 0;
    virtual bool IsCharged() const = 0;
    /// Fires when full, and empties the charge; `tiles` are the cells it leaves to break, none when it did
    /// not fire or leaves nothing.
    virtual void ResolvePlayerAbility(std::optional<std::vector<SimulatedTile>>& tiles) = 0;
    virtual std::int32_t JewelUses() const = 0;
};

/// What a run gives the charm of its own board: the moves that the board has now, searched afresh.
using SimulatedHintSearch =
    std::function<std::vector<TilePosMatch>(const SimulatedGrid&, const SimulatedGridDecorators&)>;

/// Makes the charm of one run, on that run's own board. The grid, its decorators and the level outlive it.
using SimulatedCharmFactory = std::function<std::unique_ptr<ISimulatedCharm>(
    SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators, const PuzzleData& level,
    SimulatedHintSearch hintSearch)>;

/// A summary of what lies under a set of target cells: blockers and their health, and specials.
struct SimulationAbilityTarget {
    SimulationAbilityTarget(Int2 position, std::vector<SimulatedTile> tiles, const SimulatedGrid& grid,
                            const SimulatedGridDecorators& gridDecorators);

    Int2 Position;
    std::int32_t BlockerCount = 0;
    std::int32_t GoalCount = 0;
    std::int32_t HealthCount = 0;
    std::int32_t SpecialCount = 0;
    std::vector<SimulatedTile> Tiles;
};

} // namespace varelon
