#include "battle/abilities/ability_simulation.h"
#include "battle/abilities/special_ability.h"
#include "content/entities/enemy_battle.h"
#include "content/entities/enemy_data.h"
#include "content/entities/friendly_data.h"
#include "simulator/run/puzzle_grid_simulation.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

/// A twin that glazes the bottom-left cell each time it acts.
class Glazer final : public EnemyAbility {
public:
    void Simulate(SimulatedGrid& /*grid*/, SimulatedGridDecorators& gridDecorators) override {
        ++actions;
        gridDecorators.AddDecorator({0, 0}, GridDecoratorType::Barrier, 1);
    }

    int actions = 0;
};

TEST(AbilitySimulation, ASimulatedBattleTakesTheEnemysTwinAndTheHerosColour) {
    const auto ability = std::make_shared<Glazer>();
    EnemyData enemy;
    enemy.data.abilityData = AssetLink<SpecialAbility>(ability);
    FriendlyData hero;
    hero.AffinityColor = TileColor::Purple;
    BattleInfo info;
    info.turnCounter = 2;

    const SimulatedBattle battle = EnemyAbilityFactory::SetupSimulation(hero, enemy, info);
    EXPECT_EQ(battle.targetColor, TileColor::Purple);
    EXPECT_EQ(battle.turnCounter, 2);

    PuzzleData level(7, 7);
    level.puzzleGoal.turnCount = 6;
    level.puzzleGoal.primaryGoal.objective = PuzzleObjective::EnemyBattle;
    level.puzzleGoal.primaryGoal.goalValue = 100000;
    PuzzleGridSimulation simulation;
    simulation.RunSimulation(level, 3, battle);
    EXPECT_EQ(ability->actions, 3);
    EXPECT_EQ(simulation.gridDecorators.GetDecoratorAtPoint({0, 0}).decoratorType,
              GridDecoratorType::Barrier);

    EXPECT_EQ(EnemyAbilityFactory::CreateSimulationForData(EnemyData{}), nullptr);
}

} // namespace
} // namespace varelon
