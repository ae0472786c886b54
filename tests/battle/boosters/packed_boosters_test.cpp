/*
 * Loads the six boosters from the packed data bundle and checks that the chain behind each name
 * holds: the bar item, the bonus data whose id the item carries, and the effect object in that
 * data. A missing link stops the test with the booster's name. The effect must have one use and
 * ask for a tap just when the table says so.
 */
#include "battle/boosters/booster_assets.h"
#include "battle/boosters/targeted_bonus_effect.h"
#include "content/bundles/data_bundle.h"
#include "content/content_assets.h"
#include "content/items/bonus_item.h"
#include "content/items/player_bonus_data.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "support/engine_test.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

class PackedBoosters : public EngineTest {};

// Three boosters are tapped on the bar and wait for their tile; the other three are taken into the level.
TEST_F(PackedBoosters, EveryBoosterItemNamesAnEffectThatWorks) {
    RegisterContentAssets();
    RegisterBoosterAssets();
    const auto bundle = DataBundle::OpenPacked();
    const std::vector<std::pair<std::string, bool>> boosters = {
        {"Mallet", true}, {"Bomb", true},    {"CrossBlast", true},
        {"Poof", false},  {"Mirrax", false}, {"Boonsurge", false},
    };
    for (const auto& [name, tapped] : boosters) {
        const auto item = bundle->Load<BonusItem>(DataBundle::AssetPath("BonusItem", name));
        ASSERT_TRUE(item) << name;
        const auto data = bundle->Load<PlayerBonusData>(DataBundle::AssetPath("PlayerBonusData", name));
        ASSERT_TRUE(data) << name;
        EXPECT_EQ(item->PlayerBonus, data->ObjectID()) << name;
        EXPECT_TRUE(item->Object()._icon.Exists()) << name;
        const auto effect = data->Object().effectData.Get();
        ASSERT_TRUE(effect) << name;
        EXPECT_EQ(effect->Uses, 1) << name;
        EXPECT_EQ(effect->RequiresPlayerInput(), tapped) << name;
        // Five of the effects may pass as targeted and then need at least one step; an effect of
        // any other type passes only if it is Boonsurge.
        if (const auto* targeted = dynamic_cast<const TargetedBonusEffect*>(effect.get())) {
            EXPECT_FALSE(targeted->targets.empty()) << name;
        } else {
            EXPECT_TRUE(dynamic_cast<const Boonsurge*>(effect.get())) << name;
        }
    }
}

} // namespace
} // namespace varelon
