/*
 * Checks the enemy's health meter and turn counter against a real battle goal. The fixture
 * registers templates and battle data, then wires both widgets; a test starts the battle and hands
 * the goal to the widget it looks at. Moves lower the counter and broken tiles add damage to the
 * meter, both through messages that need a step. Start has to come before SetEnemyData or Setup,
 * because it creates the goal that they read.
 */
#include "battle/battle_fixture.h"
#include "battle/enemy/enemy_goal.h"
#include "board/scoring/tile_score_utils.h"
#include "content/entities/enemy_battle.h"
#include "content/entities/enemy_data.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/templates.h"
#include "platform/render/particles/particle_system.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "ui/hud/enemy_widgets.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

const std::vector<std::string> kBoard = {"GKP", "KGK", "RPK", "KPR"};
constexpr Color kHigh = Color::Hex(0x00ff00);
constexpr Color kLow = Color::Hex(0xff0000);

/// A battle against an enemy of 40 health that acts every third move, with both enemy widgets on screen.
class EnemyWidgets : public EnemyBattleTest {
public:
    EnemyWidgets() {
        Templates::Register("test-portrait", [](Node& node) { node.AddChild("Face"); });
        for (const char* charge : {"test-charge-1", "test-charge-2"}) {
            // Both charge effects are real particle systems that emit steadily, so a test can tell
            // a glow that is dying out from one still running. Sparks live for half a second,
            // which keeps a stopped effect around for a while.
            Templates::Register(charge, [](Node& node) {
                node.Add<ParticleSystem>(ParticleSettings{.loop = true, .rate = 10, .life = 0.5f});
            });
        }
        auto battle = std::make_shared<EnemyBattle>();
        // With a turnCounter of 3 and a startTurn of 0, the counter shows 2 after the first move
        // and 1 after the second.
        battle->data = {.EnemyData = "enemy", .enemyHealth = 40, .turnCounter = 3, .startTurn = 0};
        // Battle and enemy are put into the fixture's asset tables by key, and the battle names
        // its enemy by the key "enemy", so the two must match.
        battles.assets[kBattle] = battle;
        auto enemy = std::make_shared<EnemyData>();
        enemy->SetName("Grumble");
        enemy->oid = "grumble";
        enemy->Portrait = TemplateRef("test-portrait");
        enemies.assets["enemy"] = enemy;

        Node& meterNode = AddNode("Meter");
        meter = &meterNode.Add<EnemyHealthDisplay>();
        meter->healthDisplayParent = meterNode;
        meter->meterFill = meterNode.AddChild("Fill").Add<Image>();
        meter->highHealthColor = kHigh;
        meter->lowHealthColor = kLow;
        // Covers single colours, a pair, a pair with a colour that the test does not grant, and no
        // colour at all. The expected list in the icon test follows this order.
        for (const TileColor color : {TileColor::Red, TileColor::Green, TileColor::Red | TileColor::Green,
                                      TileColor::Red | TileColor::Black, TileColor::None}) {
            meter->attackZuviIcons.push_back({color, meterNode.AddChild("Icon")});
        }

        Node& counterNode = AddNode("Counter");
        counter = &counterNode.Add<EnemyTurnDisplay>();
        counter->turnCounterLabel = counterNode.AddChild("Turns").Add<Label>();
        counter->portraitAnchor = counterNode.AddChild("Anchor");
        counter->charged1Vfx = TemplateRef("test-charge-1");
        counter->charged2Vfx = TemplateRef("test-charge-2");
        Node& spawn = counterNode.AddChild("Spawn");
        // Moved away from the origin, so a projectile start that was left at its default would be
        // noticed.
        spawn.SetPosition(Vec3{2, 3, 0});
        counter->ProjectileSpawnPoint = spawn;
        Step();
    }

    void Start() {
        StartBattle(kBoard);
    }

    /// A player's move, and one frame more.
    void Move() {
        // The qualified name is needed: this Move hides the one of the base class, and a plain
        // call would recurse forever.
        EnemyBattleTest::Move();
        Step();
    }

    /// A broken red tile worth that score; answers the damage it deals.
    std::uint32_t Break(std::uint32_t score) {
        TileScore broken;
        broken.Data = TileData(TileColor::Red, TileType::Basic, TileDecoratorType::None, 1);
        broken.Score = score;
        MessageCenter::QueueMessage<MessageID::TileBreakAnimation>(broken);
        Step();
        // Works out the damage with the same function the game code offers, so tests do not repeat
        // its formula. The value is returned even when the meter ignores the hit.
        return TileScoreUtils::CalculateDamageFromTile(broken.Data, broken.Score);
    }

    float Fill() const {
        return meter->meterFill->fillAmount;
    }

    std::string Turns() const {
        return counter->turnCounterLabel->Text();
    }

    EnemyHealthDisplay* meter = nullptr;
    EnemyTurnDisplay* counter = nullptr;
};

TEST_F(EnemyWidgets, TheMeterDrainsWithDamageAndKeepsASliverWhenTheEnemyIsBeaten) {
    Start();
    meter->SetEnemyData(*goal);
    EXPECT_FLOAT_EQ(Fill(), 1.f);
    EXPECT_EQ(meter->meterFill->color, kHigh);

    const std::uint32_t dealt = Break(10);
    // Guards the checks below: with a damage of 0 they would say nothing about the meter draining.
    ASSERT_GT(dealt, 0u);
    EXPECT_FLOAT_EQ(meter->Damage(), static_cast<float>(dealt));
    EXPECT_LT(Fill(), 1.f);

    // Far beyond its health.
    while (meter->Damage() <= meter->MaxHealth())
        Break(1000);
    // The fill stops at 2 percent instead of reaching 0 or going negative, however far the damage
    // exceeds the health.
    EXPECT_FLOAT_EQ(Fill(), 0.02f);
    EXPECT_EQ(meter->meterFill->color, kLow);

    // An enemy with no health left shows the sliver too, not a fill of no value.
    ASSERT_EQ(goal->EnemyHealth(), 0u);
    meter->SetEnemyData(*goal);
    EXPECT_FLOAT_EQ(Fill(), 0.02f);
}

TEST_F(EnemyWidgets, DamageCountsOnlyWhileTheMeterIsShownAndUntilVictory) {
    Start();
    meter->SetEnemyData(*goal);
    // The hit lands while the meter's parent is hidden and must be ignored, not saved up: showing
    // the meter again still finds a damage of 0.
    meter->healthDisplayParent->SetActive(false);
    Break(10);
    meter->healthDisplayParent->SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(meter->Damage(), 0.f);

    MessageCenter::QueueMessage<MessageID::PuzzleVictoryStart>(PuzzleGoal{});
    Step();
    // Victory empties the meter completely, unlike damage, which leaves the 0.02 sliver. A tile
    // broken afterwards adds nothing.
    EXPECT_FLOAT_EQ(Fill(), 0.f);
    Break(10);
    EXPECT_FLOAT_EQ(meter->Damage(), 0.f);
}

TEST_F(EnemyWidgets, BonusColoursShowTheIconsWhoseColoursTheyHoldWhole) {
    MessageCenter::QueueMessage<MessageID::SetBonusColors>(TileColor::Red | TileColor::Green);
    Step();
    std::vector<bool> shown;
    for (const auto& entry : meter->attackZuviIcons)
        shown.push_back(entry.icon->IsActive());
    // An icon shows when its colours all lie within red and green. Red with black fails because
    // black is missing, while the icon without colours passes, as an empty set lies within any
    // other.
    EXPECT_THAT(shown, ElementsAre(true, true, true, false, true));
}

TEST_F(EnemyWidgets, TheCounterWarnsTwoMovesAndOneMoveBeforeTheEnemyActs) {
    Start();
    counter->Setup(*goal);
    ASSERT_NE(counter->portraitAnchor->Find("test-portrait"), nullptr);
    // Hidden and shown again, it still hears each change once.
    counter->GetNode().SetActive(false);
    // If enabling added a second subscription, the next move would be handled twice and spawn two
    // charge effects; the count of 1 below rules that out.
    counter->GetNode().SetActive(true);

    Move();
    EXPECT_EQ(Turns(), "2");
    // The effects are looked for among the direct children of the scene's root, where the counter
    // puts them, and not under the counter's own node.
    EXPECT_EQ(std::ranges::count_if(counter->GetNode().GetScene().Root().Children(),
                                    [](const auto& node) { return node->Name() == "test-charge-2"; }),
              1);
    // Kept to check the same node after the next move, when ChargedVfx has already moved on to the
    // one-move effect.
    Node* twoMoves = counter->ChargedVfx();
    ASSERT_NE(twoMoves, nullptr);
    EXPECT_EQ(twoMoves->Name(), "test-charge-2");

    Move();
    EXPECT_EQ(Turns(), "1");
    EXPECT_EQ(counter->turnCounterLabel->color, counter->turn1Color);
    ASSERT_NE(counter->ChargedVfx(), nullptr);
    EXPECT_EQ(counter->ChargedVfx()->Name(), "test-charge-1");
    // The two-move glow dies out: its sparks finish before it goes.
    EXPECT_FALSE(twoMoves->Require<ParticleSystem>().IsEmitting());

    // The enemy's projectiles start from the counter.
    EXPECT_EQ(counter->ProjectileSource()->ProjectileSpawnPoint(),
              counter->ProjectileSpawnPoint->WorldPosition());

    // The same enemy again keeps its portrait.
    Node* portrait = counter->portraitAnchor->Find("test-portrait");
    // Comparing the node's address shows that the portrait was left alone and not replaced by a
    // new one of the same name.
    counter->Setup(*goal);
    EXPECT_EQ(counter->portraitAnchor->Find("test-portrait"), portrait);
}

TEST_F(EnemyWidgets, AfterVictoryTheCounterStillCountsButNeitherRecoloursNorGlows) {
    Start();
    counter->Setup(*goal);
    // Forbidding the effect also freezes the label's colour, so the move changes the number to 2
    // and nothing else that is checked here.
    counter->AllowEnemyReadyVfx(false);
    const Color before = counter->turnCounterLabel->color;
    Move();
    EXPECT_EQ(Turns(), "2");
    EXPECT_EQ(counter->turnCounterLabel->color, before);
    // Two moves before the enemy acts is when a glow would normally appear, so a null here shows
    // that the ban is respected.
    EXPECT_EQ(counter->ChargedVfx(), nullptr);
}

} // namespace
} // namespace varelon
