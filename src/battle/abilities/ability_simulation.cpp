#include "battle/abilities/ability_simulation.h"

#include "battle/abilities/special_ability.h"
#include "content/entities/enemy_battle.h"
#include "content/entities/enemy_data.h"
#include "content/entities/friendly_data.h"

namespace varelon {

void AbilityHandler::ExecuteAction(SimulatedGrid& grid, SimulatedGridDecorators& gridDecorators) {
    _ability->Simulate(grid, gridDecorators);
}

std::shared_ptr<IEnemySimulation> EnemyAbilityFactory::CreateSimulationForData(const EnemyData& enemy) {
    std::shared_ptr<ISpecialAbility> ability = enemy.GetSpecialAbility(0).Get();
    if (!ability) return nullptr;
    return std::make_shared<EnemySimulation>(std::move(ability));
}

SimulatedBattle EnemyAbilityFactory::SetupSimulation(const FriendlyData& player, const EnemyData& enemy,
                                                     const BattleInfo& battle) {
    return {player.AffinityColor, CreateSimulationForData(enemy), battle.turnCounter};
}

} // namespace varelon
