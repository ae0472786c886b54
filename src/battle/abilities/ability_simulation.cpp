/*
 * Connects the game's enemy abilities and player charms to the simulator's interfaces. For an
 * enemy, the factory wraps the first special ability in a simulation, which creates handlers that
 * play it on the simulated board. For a player, the factory returns a function that builds a charm
 * handler around a tracker for the board it is given. SetupSimulation gathers the enemy side and
 * the battle's numbers into one value.
 */
#include "battle/abilities/ability_simulation.h"

#include "battle/abilities/special_ability.h"
#include "battle/charms/simulation_jewel_tracker.h"
#include "content/entities/charm_data.h"
#include "content/entities/enemy_battle.h"
#include "content/entities/enemy_data.h"
#include "content/entities/friendly_data.h"

namespace varelon {

void AbilityHandler::ExecuteAction(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) {
    // The generator is lent for as long as this object lives, so it must be created before
    // Simulate and last until it returns. Being a member, the generator belongs to this handler,
    // and handlers that share an ability do not share it.
    const TwinRandom::Scope lent(random);
    _ability->Simulate(grid, gridDecorators);
}

std::shared_ptr<IEnemySimulation> EnemyAbilityFactory::CreateSimulationForData(const EnemyData& enemy) {
    // Only the ability at index 0 is simulated. Without one the result is null, and
    // SetupSimulation passes that null on as the battle's enemy.
    std::shared_ptr<ISpecialAbility> ability = enemy.GetSpecialAbility(0).Get();
    if (!ability) return nullptr;
    return std::make_shared<EnemySimulation>(std::move(ability));
}

SimulatedBattle EnemyAbilityFactory::SetupSimulation(const FriendlyData& player, const EnemyData& enemy,
                                                     const BattleInfo& battle) {
    return {player.AffinityColor, CreateSimulationForData(enemy), battle.turnCounter, battle.enemyHealth};
}

namespace {

// The tracker as the run's driver sees it.
class PlayerAbilityHandler final : public ISimulatedCharm {
public:
    PlayerAbilityHandler(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators,
                         const PuzzleData& level, SimulatedHintSearch hintSearch,
                         const std::shared_ptr<CharmData>& charm, int charmLevel)
        : tracker(grid, gridDecorators, level, std::move(hintSearch)) {
        // The charm and its level are set during construction, so the tracker is initialised
        // before the driver can call any of the methods below.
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
    // Held by value, so its state lasts as long as this handler and is not shared with another
    // run.
    SimulationJewelTracker tracker;
};

} // namespace

SimulatedCharmFactory PlayerAbilityFactory::CreateSimulationForData(std::shared_ptr<CharmData> charm,
                                                                    int level) {
    if (!charm) return {};
    // The charm is captured by shared pointer, which keeps it alive as long as the factory. It is
    // passed on without being moved, so the factory can be called again for the next run; the
    // search belongs to one call and is moved.
    return [charm = std::move(charm), level](SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators,
                                             const PuzzleData& data, SimulatedHintSearch hintSearch) {
        return std::make_unique<PlayerAbilityHandler>(grid, gridDecorators, data, std::move(hintSearch),
                                                      charm, level);
    };
}

} // namespace varelon
