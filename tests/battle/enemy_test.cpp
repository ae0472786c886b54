/*
 * Plays small enemy battles on the fixture's board and checks the two sides of one: the goal,
 * which counts moves and damage, and the loader on the enemy's node, which runs the ability. They
 * work together through queued messages. Enough moves bring an EnemyAction, the EnemyAbility phase
 * lets the loader act with the input locked, and EnemyActionComplete sets the turn count back.
 * Tests queue messages, step the engine and read what was recorded, and those that vary the battle
 * do so before Start.
 */
#include "battle/battle_fixture.h"
#include "battle/enemy/enemy_ability_loader.h"
#include "battle/enemy/enemy_goal.h"
#include "board/scoring/tile_score_utils.h"
#include "board_view/vfx/vfx_path.h"
#include "content/entities/enemy_battle.h"
#include "content/entities/enemy_data.h"
#include "platform/engine/node.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

// No letter stands three times in a line, across or down, so the start holds no match.
const std::vector<std::string> kBoard = {"GKP", "KGK", "RPK", "KPR"};

/// An ability that aims at two cells, and whose attack lasts half a second.
class Strike final : public EnemyAbility {
public:
    void Activate(std::vector<Int2>& tilePositions) override {
        EnemyAbility::Activate(tilePositions);
        ++activations;
        start = ProjectileStart();
        tilePositions = {{0, 0}, {1, 2}};
        // Tied to Hits() so that it can be cancelled: NoHitLandsAfterTheEndOfTheBoard calls it
        // once the board has ended and expects landed to stay 0.
        pendingHit = Callback<>(Hits(), [this] { ++landed; });
        for (std::size_t i = 0; i < tilePositions.size(); ++i) {
            // Two cells give two projectiles, yet the one at index 0 alone carries a callback, so
            // an attack that strikes raises struck by 1 and not by 2.
            FireProjectile(bullet, ProjectileStart(), tilePositions[i],
                           i == 0 ? [this] { ++struck; } : std::function<void()>());
        }
    }

    float EffectDuration() const override {
        return 0.5f;
    }

    int activations = 0;
    Vec3 start{};
    /// What a projectile would run when it strikes.
    Callback<> pendingHit;
    int landed = 0;
    TemplateRef bullet;
    /// Hits of the projectiles.
    int struck = 0;
};

class Battle : public EnemyBattleTest {
public:
    static inline const std::string kEnemy = "enemy";

    Battle() {
        auto battle = std::make_shared<EnemyBattle>();
        // With a counter of 3 and a start turn of 0, the first action is due on the third move.
        battle->data = {.EnemyData = kEnemy, .enemyHealth = 5, .turnCounter = 3, .startTurn = 0};
        battles.assets[kBattle] = battle;
        auto enemy = std::make_shared<EnemyData>();
        enemy->SetName("Grumble");
        // Links the very Strike the fixture holds, so tests can read its counters after the loader
        // has run it.
        enemy->data.abilityData = AssetLink<SpecialAbility>(ability);
        enemies.assets[kEnemy] = enemy;
        actor = &AddNode("Enemy").Add<EnemyAbilityLoader>();
    }

    EnemyBattle& BattleData() {
        return *battles.assets[kBattle];
    }

    void Start() {
        StartBattle(kBoard);
    }

    // Queues one broken tile, which the goal counts on a later step. The score is not the damage:
    // a break of 10 takes one point of health and a break of 0 takes none.
    static void Damage(std::uint32_t score = 10) {
        TileScore broken;
        broken.Data = TileData(TileColor::Red, TileType::Basic, TileDecoratorType::None, 1);
        broken.Score = score;
        MessageCenter::QueueMessage<MessageID::TileBreakAnimation>(broken);
    }

    static void BeginPhase(GridPhaseType type) {
        MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(GridPhase{type, false});
    }

    std::shared_ptr<Strike> ability = std::make_shared<Strike>();
    EnemyAbilityLoader* actor = nullptr;
    const std::vector<int>& actions = Record<MessageID::EnemyAction>();
    // Also holds the messages BeginPhase sends, so tests count kEnemyDone here instead of looking
    // at the size.
    const std::vector<GridPhase>& phases = Record<MessageID::GridPhaseUpdated>();
    const std::vector<bool>& locks = Record<MessageID::LockGridInput>();
    const std::vector<std::vector<Int2>>& completions = Record<MessageID::EnemyActionComplete>();
};

constexpr GridPhase kEnemyDone{GridPhaseType::EnemyAbility, true};

TEST_F(Battle, TheEnemyActsOnEveryThirdMove) {
    Start();
    EXPECT_EQ(goal->Required(), 5u);
    EXPECT_EQ(goal->EnemyHealth(), 5u);
    EXPECT_EQ(log.Count("ENEMY READY:  Grumble"), 1);

    Move();
    Move();
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(goal->VisualTurnCount(), 2);
    Move();
    EXPECT_EQ(actions.size(), 1u);
    EXPECT_EQ(goal->ActionCount(), 1);

    // No phase runs the ability in this test, so the completion is sent by hand. It sets both
    // counts back to 0, and the next action again takes three moves.
    MessageCenter::QueueMessage<MessageID::EnemyActionComplete>(std::vector<Int2>());
    Step();
    EXPECT_EQ(goal->CurrentTurnCount(), 0);
    EXPECT_EQ(goal->VisualTurnCount(), 0);
    Move();
    Move();
    Move();
    EXPECT_EQ(actions.size(), 2u);
}

TEST_F(Battle, ABattleThatStartsOnItsCounterOpensWithTheEnemysAction) {
    // Equal to the turn counter, so the action is due before any move.
    BattleData().data.startTurn = 3;
    const auto& ready = Record<MessageID::GoalReady>();
    Start();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(ready.size(), 1u);
    EXPECT_EQ(goal->ActionCount(), 1);
}

TEST_F(Battle, DamageStopsAtTheEnemysHealthAndADefeatedEnemyNoLongerCounts) {
    const auto& progress = Record<MessageID::GoalProgress>();
    const auto& completeGoals = Record<MessageID::GoalComplete>();
    Start();

    Damage();
    Damage(0);
    Step();
    EXPECT_EQ(goal->Current(), 1u);

    // Four points of health are left. Two breaks under an override of 7 must leave the total at 5,
    // not above, and complete the goal once.
    TileScoreUtils::SetScoreOverride(7);
    Damage();
    Damage();
    Step();
    TileScoreUtils::SetScoreOverride(TileScoreUtils::NO_OVERRIDE);
    EXPECT_EQ(goal->Current(), 5u);
    EXPECT_EQ(progress.back(), 5);
    EXPECT_EQ(completeGoals.size(), 1u);

    Move();
    Move();
    Move();
    EXPECT_TRUE(actions.empty());
}

TEST_F(Battle, TheEnemysOwnBreaksDealNoDamage) {
    Start();
    // An override of 0 is in force while the enemy acts. It beats the tile's own score of 10, so
    // the break takes nothing.
    TileScoreUtils::SetScoreOverride(0);
    Damage();
    Step();
    EXPECT_EQ(goal->Current(), 0u);
    TileScoreUtils::SetScoreOverride(TileScoreUtils::NO_OVERRIDE);
}

// Two ways to fail: nowhere names no battle at all, while orphan is a battle whose enemy id finds
// nothing. Both must log one error and quit the board.
TEST_F(Battle, ABattleOrEnemyThatCannotBeLoadedLeavesTheLevel) {
    auto orphan = std::make_shared<EnemyBattle>();
    orphan->data.EnemyData = "nobody";
    battles.assets["orphan"] = orphan;
    const auto& quits = Record<MessageID::BoardQuit>();
    const auto& dismissed = Record<MessageID::DismissLoadingPanel>();
    Load(kBoard);

    for (const std::string battle : {"nowhere", "orphan"}) {
        const std::size_t before = dismissed.size();
        EnemyGoal lost(*grid, battles, enemies);
        GoalThreshold threshold;
        threshold.enemyBattle = battle;
        lost.Init(threshold);
        StepSeconds(1);

        const std::vector<std::string> errors = log.TakeErrors();
        ASSERT_EQ(errors.size(), 1u) << battle;
        EXPECT_NE(errors[0].find("could not be loaded"), std::string::npos);
        int overlay = 0;
        for (std::size_t i = before; i < dismissed.size(); ++i) {
            // A bool adds 1 when true, so the sum is the number of true messages since this round
            // began.
            overlay += dismissed[i];
        }
        EXPECT_EQ(overlay, 2) << battle;
        EXPECT_FALSE(lost.Ready());
        lost.Cleanup();
    }
    EXPECT_EQ(quits, (std::vector<bool>{true, true}));
}

// No action waits, since no move was made. The phase is still closed, once, and the input is not
// locked.
TEST_F(Battle, AnEnemyAbilityPhaseWithNothingToDoIsClosedAtOnce) {
    Start();
    BeginPhase(GridPhaseType::EnemyAbility);
    Step(2);
    EXPECT_EQ(std::ranges::count(phases, kEnemyDone), 1);
    EXPECT_TRUE(locks.empty());
}

TEST_F(Battle, TheEnemyActsInItsPhaseWithTheInputLockedAndScoresNothing) {
    actor->SetVfxPosition({4, 5, 0});
    Start();
    Move();
    Move();
    Move();
    MessageCenter::QueueMessage<MessageID::GridAnimationComplete>(true);
    Step(3);
    // The action is due after three moves, but the end of the grid's animation does not start it;
    // the phase below does.
    EXPECT_EQ(ability->activations, 0);

    BeginPhase(GridPhaseType::EnemyAbility);
    Step(2);
    EXPECT_EQ(ability->activations, 1);
    EXPECT_EQ(ability->start, Vec3(4, 5, 0));
    EXPECT_EQ(locks, std::vector<bool>{true});
    EXPECT_EQ(TileScoreUtils::TileScoreOverride(), 0u);
    EXPECT_EQ(std::ranges::count(phases, kEnemyDone), 0);

    ASSERT_TRUE(StepUntil([&] { return !completions.empty(); }));
    // One more step delivers what the completion sets off: the unlock and the end of the phase.
    Step();
    EXPECT_EQ(completions[0], (std::vector<Int2>{{0, 0}, {1, 2}}));
    EXPECT_EQ(locks, (std::vector<bool>{true, false}));
    EXPECT_EQ(std::ranges::count(phases, kEnemyDone), 1);
    EXPECT_EQ(goal->CurrentTurnCount(), 0);
    TileScoreUtils::SetScoreOverride(TileScoreUtils::NO_OVERRIDE);
}

TEST_F(Battle, AnActionRestartedWhileItActsLeavesTheInputLockedOnceAndOpensIt) {
    BattleData().data.startTurn = 3;
    Start();
    BeginPhase(GridPhaseType::EnemyAbility);
    Step(2);
    ASSERT_EQ(ability->activations, 1);

    // A second action, as the developer tools send, while the first one's attack plays.
    MessageCenter::QueueMessage<MessageID::EnemyAction>(1);
    ASSERT_TRUE(StepUntil([&] { return !completions.empty(); }));
    Step();
    // The ability ran twice, but the restart replaced the first run, so one completion is sent.
    EXPECT_EQ(ability->activations, 2);
    EXPECT_EQ(completions.size(), 1u);
    // The board counts its locks: one taken, one given back.
    EXPECT_EQ(locks, (std::vector<bool>{true, false}));
    TileScoreUtils::SetScoreOverride(TileScoreUtils::NO_OVERRIDE);
}

TEST_F(Battle, AnEnemyWithoutAnAbilityLetsTheTurnGoOn) {
    enemies.assets[kEnemy]->data.abilityData = {};
    BattleData().data.startTurn = 3;
    Start();
    BeginPhase(GridPhaseType::EnemyAbility);
    // The turn must not hang on a missing ability: the completion still comes, with no cells, and
    // the phase ends.
    ASSERT_TRUE(StepUntil([&] { return !completions.empty(); }));
    Step();
    EXPECT_TRUE(completions[0].empty());
    EXPECT_EQ(std::ranges::count(phases, kEnemyDone), 1);
    EXPECT_TRUE(locks.empty());
    EXPECT_EQ(log.Count("has no ability"), 1);
}

TEST_F(Battle, TheEndOfTheBoardStopsAnActionUnderWay) {
    BattleData().data.startTurn = 3;
    Start();
    EXPECT_TRUE(actor->IsActing());
    MessageCenter::QueueMessage<MessageID::BoardComplete>(level);
    Step();
    EXPECT_FALSE(actor->IsActing());
    EXPECT_EQ(ability->Grid(), nullptr);

    BeginPhase(GridPhaseType::EnemyAbility);
    StepSeconds(1);
    EXPECT_EQ(ability->activations, 0);
    EXPECT_TRUE(completions.empty());
}

TEST_F(Battle, AnAttackChangesTheBoardOnceWhenItsFirstProjectileStrikes) {
    ability->bullet = TemplateRef("bullet", [](Node& node) { node.Add<VFXPath>().Duration = 0.2f; });
    BattleData().data.startTurn = 3;
    Start();
    BeginPhase(GridPhaseType::EnemyAbility);
    ASSERT_TRUE(StepUntil([&] { return ability->activations == 1; }));
    EXPECT_EQ(ability->struck, 0);

    ASSERT_TRUE(StepUntil([&] { return !completions.empty(); }));
    EXPECT_EQ(ability->struck, 1);
}

TEST_F(Battle, NoHitLandsAfterTheEndOfTheBoard) {
    // With a flight of half a second, both projectiles are still in the air when the board ends
    // below.
    ability->bullet = TemplateRef("bullet", [](Node& node) { node.Add<VFXPath>().Duration = 0.5f; });
    BattleData().data.startTurn = 3;
    Start();
    BeginPhase(GridPhaseType::EnemyAbility);
    ASSERT_TRUE(StepUntil([&] { return ability->activations == 1; }));
    MessageCenter::QueueMessage<MessageID::BoardComplete>(level);
    Step();

    // Called directly, as a late strike would, to show that the callback does nothing now.
    ability->pendingHit();
    EXPECT_EQ(ability->landed, 0);
    EXPECT_FALSE(actor->IsActing());
    StepSeconds(1);
    EXPECT_EQ(ability->struck, 0);
    EXPECT_TRUE(completions.empty());
}

TEST_F(Battle, TheGoalsCleanUpStopsOnlyItsOwn) {
    Start();
    // Sent by the test and not by the goal, so the goal's clean-up has no claim on this action.
    MessageCenter::QueueMessage<MessageID::EnemyAction>(1);
    Step();
    EXPECT_TRUE(actor->IsActing());
    goal->Cleanup();
    // A second clean-up must change nothing: the battle is released once.
    goal->Cleanup();
    Step();
    EXPECT_TRUE(actor->IsActing());
    EXPECT_EQ(battles.released, std::vector<std::string>{kBattle});
    Damage();
    Move();
    EXPECT_EQ(goal->Current(), 0u);
}

} // namespace
} // namespace varelon
