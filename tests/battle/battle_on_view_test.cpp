/*
 * Plays one match on a board with a real view and follows its breaks into both the charm and the
 * enemy, then fires the charm and follows its break as well. The fixture marks its charm, battle
 * and enemy assets as loaded up front. The test itself makes the goal, after the level is loaded,
 * because the goal needs the grid.
 */
#include "battle/battle_fixture.h"
#include "battle/enemy/enemy_goal.h"
#include "board_view/board_view_fixture.h"
#include "content/entities/charm_data.h"
#include "content/entities/enemy_battle.h"
#include "content/entities/enemy_data.h"
#include "platform/engine/node.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

/// The board with its view, where breaks are heard as the view plays them: the charm and the enemy, with the
/// real animation queue.
class BattleOnView : public BoardViewTest, public ICharmSelection, public EnemyBattleAssets {
public:
    BattleOnView() {
        effect->RequiredFill = 3;
        charm->oid = "charm";
        charm->AffinityColor = TileColor::Red;
        charm->Effects = {AssetLink<CharmEffect>(effect)};
        charms.assets["charm"] = charm;
        charms.loaded.insert("charm");

        auto battle = std::make_shared<EnemyBattle>();
        battle->data = {.EnemyData = "enemy", .enemyHealth = 10, .turnCounter = 5, .startTurn = 0};
        battles.assets["battle"] = battle;
        battles.loaded.insert("battle");
        enemies.assets["enemy"] = std::make_shared<EnemyData>();
        enemies.loaded.insert("enemy");

        // The third argument is null because this fixture, unlike CharmTest, has no charm roster
        // to hand over.
        charmRuntime = &AddNode("Charm").Add<CharmEffectLoader>(*grid, this, nullptr, &charms,
                                                                CharmEffectLoader::Settings{});
        Step();
    }

    ~BattleOnView() override {
        // Left to default destruction, the asset tables would go first and the engine last, as it
        // belongs to the first base.
        goal.reset();
        engine.reset();
    }

    std::string GetSelectedCharmID() const override {
        return "charm";
    }

    std::shared_ptr<PickEffect> effect = std::make_shared<PickEffect>();
    std::shared_ptr<CharmData> charm = std::make_shared<CharmData>();
    FakeDataSource<CharmData> charms;
    CharmEffectLoader* charmRuntime = nullptr;
};

TEST_F(BattleOnView, AMatchOfTheCharmsColourChargesItAndHurtsTheEnemyAsTheViewBreaksIt) {
    const auto& triggers = Record<MessageID::TriggerCharmEffect>();
    Load({"GKP", "KGK", "RRK", "KPR"});
    BeginBattle(*grid, "battle");
    ASSERT_TRUE(StepUntil([&] { return goal->Ready(); }));

    // Rows count from the bottom, so this lifts the R of "KPR" into "RRK" and makes one line of
    // three reds.
    ASSERT_TRUE(Swap({2, 0}, {2, 1}));

    EXPECT_EQ(charmRuntime->Charge(), 3);
    EXPECT_EQ(charmRuntime->ShownCharge(), 3);
    EXPECT_EQ(triggers.size(), 1u);
    // Three broken tiles count as 3 of the enemy's 10 health, so the battle goes on after the
    // match.
    EXPECT_EQ(goal->Current(), 3u);
    EXPECT_EQ(goal->CurrentTurnCount(), 1);

    // The charm fires in the player's phase, and its own breaks charge nothing but hurt the enemy.
    const auto& completed = Record<MessageID::CharmEffectCompleted>();
    const auto& locks = Record<MessageID::LockGridInput>();
    effect->cells = {{0, 2}};
    MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(GridPhase{GridPhaseType::PlayerAbility, false});
    ASSERT_TRUE(StepUntil([&] { return !completed.empty(); }));
    Settle();

    EXPECT_EQ(effect->applied.size(), 1u);
    EXPECT_EQ(charmRuntime->Charge(), 0);
    // The single cell that the effect picks adds one to the 3 from the match.
    EXPECT_EQ(goal->Current(), 4u);
    EXPECT_EQ(locks, (std::vector<bool>{true, false}));
    ExpectViewFollowsModel();
}

} // namespace
} // namespace varelon
