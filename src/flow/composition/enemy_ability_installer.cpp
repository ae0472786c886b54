/*
 * Binds the battle and enemy data sources, the maker that registers the battle goal, and the
 * component that plays the enemy's ability.
 */
#include "flow/composition/enemy_ability_installer.h"

#include "battle/enemy/enemy_ability_loader.h"
#include "battle/enemy/enemy_goal.h"
#include "content/entities/enemy_battle.h"
#include "content/entities/enemy_data.h"
#include "platform/engine/scene.h"

#include <memory>

namespace varelon {
namespace {

/// Teaches the goal factory the battle objective as soon as the scene is built.
class EnemyGoalMaker {
public:
    EnemyGoalMaker(GoalFactory& factory, PuzzleGrid& grid, IBattleDataSource<EnemyBattle>& battles,
                   IBattleDataSource<EnemyData>& enemies) {
        // The closure outlives this constructor, so it captures the grid and both sources, which
        // must live as long as the factory may call it. Each call makes a new goal.
        factory.Register(PuzzleObjective::EnemyBattle, [&grid, &battles, &enemies] {
            return std::make_unique<EnemyGoal>(grid, battles, enemies);
        });
    }
};

} // namespace

void EnemyAbilityInstaller::Install(Scene& scene) const {
    Container& services = scene.Services();
    services.Bind<LoaderDataSource<EnemyBattle>>().As<IBattleDataSource<EnemyBattle>>();
    services.Bind<LoaderDataSource<EnemyData>>().As<IBattleDataSource<EnemyData>>();
    // Eager, because the registration happens in the constructor and nothing here asks for the
    // maker.
    services.Bind<EnemyGoalMaker>().Eager();
    scene.BindComponent<EnemyAbilityLoader>().Eager();
}

} // namespace varelon
