/*
 * Opens the packed data bundle and checks that the enemies, a battle and a hero in it are
 * complete. The asset types are registered first; each entity is then loaded by its type and name,
 * and its ability is reached through a link and cast to the expected class. For the enemies a
 * table pairs each name with a check of class and tuning, so a new enemy is covered once it has a
 * row there.
 */
#include "battle/enemy/abilities/blocking_abilities.h"
#include "battle/enemy/abilities/mixed_blocker_abilities.h"
#include "battle/enemy/abilities/moving_abilities.h"
#include "battle/enemy/enemy_assets.h"
#include "battle/friendly/friendly_ability.h"
#include "board_view/board_view_assets.h"
#include "content/bundles/data_bundle.h"
#include "content/content_assets.h"
#include "content/entities/enemy_battle.h"
#include "content/entities/enemy_data.h"
#include "content/entities/friendly_data.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "support/engine_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace varelon {
namespace {

class PackedEnemies : public EngineTest {
public:
    PackedEnemies() {
        RegisterContentAssets();
        RegisterBoardViewAssets();
        RegisterEnemyAssets();
    }
};

// Makes a check that passes when the ability is a T, or derives from it, and tuned agrees. Without
// an argument the class alone decides.
template <class T>
std::function<bool(const EnemyAbility&)> Is(std::function<bool(const T&)> tuned = [](const T&) {
    return true;
}) {
    // Captures tuned by copy, because the returned check lives on in the table after this call.
    return [tuned](const EnemyAbility& ability) {
        const auto* typed = dynamic_cast<const T*>(&ability);
        // The cast gives null for another class, and testing that first means tuned is not called
        // then.
        return typed && tuned(*typed);
    };
}

// What the game brings: every enemy with its own face, sound and an ability tuned to do something.
TEST_F(PackedEnemies, EveryEnemyHasItsFaceItsSoundAndAnAbilityThatActs) {
    using Ink = InkmaulAbility::TargetTileType;
    const std::pair<const char*, std::function<bool(const EnemyAbility&)>> enemies[] = {
        {"Fizzwick", Is<FizzwickAbility>([](const auto& a) {
             // BubbleBullet counts as false when unset, so a missing projectile fails the row.
             return a.TargetCount > 0 && a.TargetType == TileType::Basic && a.BubbleBullet;
         })},
        {"Sabrath", Is<SabrathAbility>([](const auto& a) { return a.TargetCount > 1 && a.AttackBullet; })},
        {"Mordarro", Is<MordarroAbility>([](const auto& a) { return a.PossibleColors.size() == 3; })},
        {"Dreadmire",
         Is<DreadmireAbility>([](const auto& a) { return a.TargetCount > 0 && a.TargetLife == 2; })},
        {"Mrcoovet", Is<MrCoovetAbility>([](const auto& a) { return bool(a.BirdBullet); })},
        {"Sandkhan", Is<SandkhanAbility>([](const auto& a) { return a.ObstaclesToSpawn == 3; })},
        {"Perfumina",
         Is<PerfuminaAbility>([](const auto& a) { return a.MaximumTargets > a.MinimumTargets; })},
        {"Patrolex", Is<PatrolexAbility>([](const auto& a) { return a.RedBullet && a.BlueBullet; })},
        {"GravolithRematch", Is<GravolithRematchAbility>([](const auto& a) {
             return a.MaximumTargetsPerSide > a.MinimumTargetsPerSide;
         })},
        {"Inkmaul", Is<InkmaulAbility>([](const auto& a) {
             return a.PossibleTypes.size() == 5 && a.PossibleTypes.back() == Ink::Trash;
         })},
        {"Silento", Is<SilentoAbility>()},
        {"Mirrax", Is<MirraxAbility>()},
        {"Signara", Is<SignaraAbility>()},
        {"Galethra", Is<GalethraWeatherAbility>([](const auto& a) {
             // The size is tested first, which keeps index 1 in range.
             return a.effectChances.size() == 2 && a.effectChances[1].target == GalethraWeatherTarget::Row;
         })},
        {"Gravolith", Is<GravolithAbility>()},
        {"Clockrend",
         Is<ClockrendAbility>([](const auto& a) { return a.AbsorbBullet && a.AbsorbBoxBullet; })},
    };
    const auto bundle = DataBundle::OpenPacked();
    std::set<std::string> portraits;
    for (const auto& [name, expected] : enemies) {
        // Names the enemy in each failure. An ASSERT that fails ends the whole test, not just this
        // round.
        SCOPED_TRACE(name);
        const auto enemy = bundle->Load<EnemyData>(DataBundle::AssetPath("EnemyData", name));
        ASSERT_TRUE(enemy);
        // insert reports false for a name already in the set, so two enemies sharing a portrait
        // fail at the second.
        EXPECT_TRUE(portraits.insert(enemy->Portrait.Name()).second) << "a face of its own";
        const auto ability = std::dynamic_pointer_cast<EnemyAbility>(enemy->Object().abilityData.Get());
        ASSERT_TRUE(ability);
        EXPECT_TRUE(expected(*ability));
        EXPECT_FALSE(ability->activationSound.soundEffects.empty());
    }
}

TEST_F(PackedEnemies, TheOrchardsBattleIsFizzwicksWithAHeroWhoseAbilityIsSpotwing) {
    const auto bundle = DataBundle::OpenPacked();
    const auto battle = bundle->Load<EnemyBattle>(DataBundle::AssetPath("EnemyBattle", "OrchardFizzwick"));
    ASSERT_TRUE(battle);
    // Equal values are allowed: the enemy then opens the battle with an action.
    EXPECT_LE(battle->Object().startTurn, battle->Object().turnCounter);
    EXPECT_GT(battle->Object().enemyHealth, 0u);

    const auto hero = bundle->Load<FriendlyData>(DataBundle::AssetPath("FriendlyData", "Pibbo"));
    ASSERT_TRUE(hero);
    const auto spotwing = std::dynamic_pointer_cast<SpotwingAbility>(hero->Object().abilityData.Get());
    ASSERT_TRUE(spotwing);
    // Five activations are needed for the Turn5Only entry below to come up.
    EXPECT_EQ(spotwing->duration, 5);
    // Has to stop the test when it fails, as the next lines index up to 2.
    ASSERT_EQ(spotwing->targets.size(), 3u);
    EXPECT_EQ(spotwing->targets[1].pickType, FriendlyAbility::PickType::NearPreviousTile);
    EXPECT_EQ(spotwing->targets[2].turnType, FriendlyAbility::TurnType::Turn5Only);
}

} // namespace
} // namespace varelon
