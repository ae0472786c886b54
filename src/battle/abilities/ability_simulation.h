#pragma once

#include "battle/charms/simulation_jewel_tracker.h"
#include "platform/library/random.h"
#include "simulator/run/simulation_battle.h"

#include <memory>

namespace varelon {

class CharmData;
class EnemyData;
class FriendlyData;
class ISpecialAbility;
struct BattleInfo;

/// Plays an ability's simulated twin on the simulator's board, drawing from the run's own generator.
class AbilityHandler final : public IEnemyAbility {
public:
    explicit AbilityHandler(std::shared_ptr<ISpecialAbility> ability, int seed = 0)
        : _ability(std::move(ability)), random(static_cast<std::uint64_t>(seed)) {}

    void ExecuteAction(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) override;

private:
    std::shared_ptr<ISpecialAbility> _ability;
    Random random;
};

/// The enemy of a simulated battle, on its ability asset.
class EnemySimulation final : public IEnemySimulation {
public:
    explicit EnemySimulation(std::shared_ptr<ISpecialAbility> ability) : ability(std::move(ability)) {}

    std::unique_ptr<IEnemyAbility> CreateAbility() override {
        return std::make_unique<AbilityHandler>(ability);
    }

    /// With a copy of its own of an ability that keeps state, and the run's seed.
    std::unique_ptr<IEnemyAbility> CreateSeededAbility(int seed) override;

    std::shared_ptr<ISpecialAbility> ability;
};

/// Plays a charm effect's simulated twin through the run's tracker.
class PlayerAbilityHandler final : public IPlayerAbility {
public:
    explicit PlayerAbilityHandler(std::shared_ptr<ISpecialAbility> ability) : _ability(std::move(ability)) {}

    void ExecuteAction(SimulationJewelTracker& tracker,
                       std::optional<std::vector<SimulatedTile>>& tiles) override;

private:
    std::shared_ptr<ISpecialAbility> _ability;
};

/// The charm of simulated runs, on its effect for one level.
class PlayerAbilitySimulation final : public IPlayerAbilitySimulation {
public:
    explicit PlayerAbilitySimulation(std::shared_ptr<ISpecialAbility> ability)
        : ability(std::move(ability)) {}

    std::unique_ptr<IPlayerAbility> CreateAbility() override {
        return std::make_unique<PlayerAbilityHandler>(ability);
    }

    std::shared_ptr<ISpecialAbility> ability;
};

namespace EnemyAbilityFactory {

/// On the enemy's ability, whatever the level; none when the enemy has no ability.
std::shared_ptr<IEnemySimulation> CreateSimulationForData(const EnemyData& enemy);

/// The battle that a simulated run plays: the hero's colour deals double damage, and the enemy acts every
/// `turnCounter` moves of the battle, with the battle's health.
SimulatedBattle SetupSimulation(const FriendlyData& player, const EnemyData& enemy, const BattleInfo& battle);

} // namespace EnemyAbilityFactory

namespace PlayerAbilityFactory {

/// On the charm's effect for that level: the first effect for a level that it lacks.
std::shared_ptr<IPlayerAbilitySimulation> CreateSimulationForData(const CharmData& charm, int level);

/// The charm of simulated runs at that level: each run gets a `SimulationJewelTracker` of its own on its own
/// board, which charges from the run's broken tiles and fires the effect's twin when full. With no charm,
/// none.
SimulatedCharmFactory SetupSimulation(std::shared_ptr<CharmData> charm, int level);

} // namespace PlayerAbilityFactory

} // namespace varelon
