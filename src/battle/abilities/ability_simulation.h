#pragma once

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

    std::unique_ptr<IEnemyAbility> CreateSeededAbility(int seed) override {
        return std::make_unique<AbilityHandler>(ability, seed);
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

/// The charm of simulated runs at that level: each run gets a `SimulationJewelTracker` of its own on its own
/// board, which charges from the run's broken tiles and fires the effect's twin when full. With no charm,
/// none.
SimulatedCharmFactory CreateSimulationForData(std::shared_ptr<CharmData> charm, int level);

} // namespace PlayerAbilityFactory

} // namespace varelon
