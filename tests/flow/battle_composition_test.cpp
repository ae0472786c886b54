/*
 * Checks that the board and battle installers, run together on top of the run-long context, give
 * services that work with each other. The fixture relaunches the engine with that composition, and
 * the tests then resolve services from the run-long scene, drive them by direct calls and queued
 * messages, and watch the messages that come back.
 */
#include "battle/charms/charm_effect_loader.h"
#include "battle/enemy/enemy_ability_loader.h"
#include "battle/enemy/enemy_goal.h"
#include "battle/friendly/friendly_ability.h"
#include "board/board_installer.h"
#include "board/goals/goal_factory_installer.h"
#include "board/goals/goals.h"
#include "board/grid/puzzle_grid.h"
#include "content/assets/asset_manager.h"
#include "content/databases/database_utilities.h"
#include "content/entities/friendly_data.h"
#include "core/messages/message_center.h"
#include "flow/composition/charm_effect_installer.h"
#include "flow/composition/enemy_ability_installer.h"
#include "flow/composition/friendly_installer.h"
#include "flow/composition/run_long_context.h"
#include "flow/startup/asset_load.h"
#include "platform/engine/scene.h"
#include "support/engine_test.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

struct BattleComposition : EngineTest {
    BattleComposition() {
        Relaunch([](EngineOptions& options) {
            options.buildRunLong = [](Scene& scene) {
                InstallRunLongContext(scene);
                BoardRulesInstaller().Install(scene);
                GoalFactoryInstaller().Install(scene);
                EnemyAbilityInstaller().Install(scene);
                CharmEffectInstaller().Install(scene);
                FriendlyInstaller().Install(scene);
            };
        });
    }

    // Resolves from the current run, so the reference must not be kept across a relaunch.
    template <class T>
    T& Get() {
        return RunLong().Services().Resolve<T>();
    }
};

TEST_F(BattleComposition, ThePhasesOfTheEnemyAndTheCharmHaveTheirOwnersOnAPlainLevel) {
    std::vector<GridPhase> phases;
    // Recording starts before the board runs, so phases sent early in the run are kept as well.
    MessageCenter::AddListener<MessageID::GridPhaseUpdated>(
        owner, [&](const GridPhase& phase) { phases.push_back(phase); });
    auto level = std::make_shared<PuzzleBoard>();
    level->data = PuzzleData(3, 3);
    Step();
    Get<PuzzleGrid>().RunBoard(level);
    Step();
    // The test queues these two messages itself, with a null theme, and waits for the phases only
    // afterwards.
    MessageCenter::QueueMessage<MessageID::ArtThemeChanged>(std::shared_ptr<PuzzleArtTheme>());
    MessageCenter::QueueMessage<MessageID::PlayfieldReady>(true);

    // The wait ends at CheckGoal with false. By then both ability phases must have been recorded
    // with true, though the level is a bare 3 by 3 board.
    ASSERT_TRUE(StepUntil([&] {
        return std::ranges::find(phases, GridPhase{GridPhaseType::CheckGoal, false}) != phases.end();
    }));
    EXPECT_NE(std::ranges::find(phases, GridPhase{GridPhaseType::EnemyAbility, true}), phases.end());
    EXPECT_NE(std::ranges::find(phases, GridPhase{GridPhaseType::PlayerAbility, true}), phases.end());
    EXPECT_EQ(Get<CharmEffectLoader>().Effect(), nullptr);
    // Comparing addresses proves that the interface and the concrete loader resolve to one object,
    // not to two with separate state.
    EXPECT_EQ(&Get<IPlayerAbilityTracker>(), &Get<CharmEffectLoader>());
}

TEST_F(BattleComposition, TheGoalFactoryMakesTheEnemysGoalForABattle) {
    GoalThreshold battle;
    battle.objective = PuzzleObjective::EnemyBattle;
    const std::unique_ptr<IPuzzleGoal> goal = Get<GoalFactory>().CreateGoalFromType(battle);
    // The factory answers with the base type, so the cast is what shows which goal it chose.
    EXPECT_NE(dynamic_cast<EnemyGoal*>(goal.get()), nullptr);
    EXPECT_TRUE(goal->UseAffinityColor());
}

TEST_F(BattleComposition, TheBoardsHeroLoaderLendsTheShippedHerosColourAndAbility) {
    AddNode().Add<AssetLoad>();
    ASSERT_TRUE(StepUntil([&] { return Get<AssetManager>().IsReady(); }));
    // The listener comes before the hero is loaded, so that a colour sent during the load is
    // caught.
    std::vector<TileColor> bonusColours;
    MessageCenter::AddListener<MessageID::SetBonusColors>(
        owner, [&](const TileColor& colour) { bonusColours.push_back(colour); });

    Get<PlayerAbilityLoader>().LoadAssetsForFriendly(
        DatabaseUtilities::GetGUIDByName<FriendlyData>("Pibbo").value());

    ASSERT_TRUE(StepUntil([&] { return Get<PlayerAbilityLoader>().CachedAbility() != nullptr; }));
    // One more step lets a colour message that is still queued arrive. The comparison below then
    // demands exactly one message, so a colour sent twice would fail.
    Step();
    EXPECT_EQ(bonusColours, std::vector<TileColor>{TileColor::Red});
    EXPECT_NE(dynamic_cast<const SpotwingAbility*>(Get<PlayerAbilityLoader>().CachedAbility().get()),
              nullptr);
}

} // namespace
} // namespace varelon
