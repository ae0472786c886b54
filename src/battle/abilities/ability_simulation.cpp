#include "battle/abilities/ability_simulation.h"

#include "battle/abilities/special_ability.h"
#include "battle/charms/simulation_jewel_tracker.h"
#include "content/entities/charm_data.h"
#include "content/entities/enemy_battle.h"
#include "content/entities/enemy_data.h"
#include "content/entities/friendly_data.h"

namespace varelon {

void AbilityHandler::ExecuteAction(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) {
    const TwinRandom::Scope lent(random);
    _ability->Simulate(grid, gridDecorators);
}

std::unique_ptr<IEnemyAbility> EnemySimulation::CreateSeededAbility(int seed) {
    std::shared_ptr<ISpecialAbility> own;
    if (const auto* asset = dynamic_cast<const SpecialAbility*>(ability.get()))
        own = asset->CopyForSimulation();
    return std::make_unique<AbilityHandler>(own ? own : ability, seed);
}

std::shared_ptr<IEnemySimulation> EnemyAbilityFactory::CreateSimulationForData(const EnemyData& enemy) {
    std::shared_ptr<ISpecialAbility> ability = enemy.GetSpecialAbility(0).Get();
    if (!ability) return nullptr;
    return std::make_shared<EnemySimulation>(std::move(ability));
}

SimulatedBattle EnemyAbilityFactory::SetupSimulation(const FriendlyData& player, const EnemyData& enemy,
                                                     const BattleInfo& battle) {
    return {player.AffinityColor, CreateSimulationForData(enemy), battle.turnCounter, battle.enemyHealth};
}

void PlayerAbilityHandler::ExecuteAction(SimulationJewelTracker& tracker,
                                         std::optional<std::vector<SimulatedTile>>& tiles) {
    _ability->Simulate(tracker, tiles);
}

std::shared_ptr<IPlayerAbilitySimulation>
PlayerAbilityFactory::CreateSimulationForData(const CharmData& charm, int level) {
    std::shared_ptr<ISpecialAbility> ability = charm.GetSpecialAbility(level).Get();
    if (!ability) return nullptr;
    return std::make_shared<PlayerAbilitySimulation>(std::move(ability));
}

namespace {

// The tracker as the run's driver sees it.
class SimulatedCharm final : public ISimulatedCharm {
public:
    SimulatedCharm(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators, const PuzzleData& level,
                   SimulatedHintSearch hintSearch, std::uint64_t seed,
                   const std::shared_ptr<CharmData>& charm, int charmLevel)
        : tracker(grid, gridDecorators, level, std::move(hintSearch), seed) {
        tracker.Initialize(charm, charmLevel);
    }

    void OnTilesBroken(const std::vector<SimulatedTile>& tiles) override {
        tracker.OnTilesBroken(tiles);
    }
    std::uint16_t RequiredCharge() const override {
        return tracker.RequiredCharge();
    }
    bool IsCharged() const override {
        return tracker.IsCharged();
    }
    void ResolvePlayerAbility(std::optional<std::vector<SimulatedTile>>& tiles) override {
        tracker.ResolvePlayerAbility(tiles);
    }
    std::int32_t JewelUses() const override {
        return tracker.JewelUses();
    }

private:
    SimulationJewelTracker tracker;
};

} // namespace

SimulatedCharmFactory PlayerAbilityFactory::SetupSimulation(std::shared_ptr<CharmData> charm, int level) {
    if (!charm) return {};
    return [charm = std::move(charm), level](SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators,
                                             const PuzzleData& data, SimulatedHintSearch hintSearch,
                                             std::uint64_t seed) {
        return std::make_unique<SimulatedCharm>(grid, gridDecorators, data, std::move(hintSearch), seed,
                                                charm, level);
    };
}

} // namespace varelon
