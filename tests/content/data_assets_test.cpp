/*
 * Checks the rules that data types apply to their own values: progress within a step, fallbacks
 * for missing levels, pips, parsing of server rewards and weighted draws. The objects are built in
 * memory and called directly, without bundles. The engine run is there for the nodes that carry
 * images.
 */
#include "content/entities/charm_data.h"
#include "content/items/charm_item.h"
#include "content/items/macaron_data.h"
#include "content/rewards/reward_tier.h"
#include "platform/widgets/graphics/image.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;
using DataAssets = EngineTest;

TEST_F(DataAssets, MacaronProgressCountsWithinTheCurrentStep) {
    struct Case {
        std::vector<int> levels;
        std::uint64_t count;
        MacaronData::Progress expected;
    };
    // A count of 30 lies between 25 and 50, so it is 5 of 25. Reaching a threshold starts the next
    // step: 10 gives 0 of 15. From the last threshold on, the whole count is set against it, as in
    // 60 of 50. Without levels the goal is 100.
    const Case cases[] = {
        {{10, 25, 50}, 0, {0, 10}},   {{10, 25, 50}, 10, {0, 15}},  {{10, 25, 50}, 30, {5, 25}},
        {{10, 25, 50}, 50, {50, 50}}, {{10, 25, 50}, 60, {60, 50}}, {{}, 30, {30, 100}},
    };
    for (const auto& [levels, count, expected] : cases) {
        MacaronData macaron;
        macaron.levels = levels;
        EXPECT_EQ(macaron.GetProgressForLevel(count), expected) << count;
    }
}

TEST_F(DataAssets, ACharmLevelWithoutAnEntryOfItsOwnGetsTheFirst) {
    CharmData charm;
    CharmItem item;
    // With no entries there is no first one to fall back on, so the results are empty instead of
    // an error.
    EXPECT_FALSE(charm.GetCharmEffectForLevel(0));
    EXPECT_EQ(item.GetDescKeyForCharmLevel(0), "");

    for (int level = 0; level <= CharmItem::kMaxCharmLevel; ++level) {
        charm.Effects.emplace_back(std::make_shared<Asset>());
    }
    const EntityData& entity = charm;
    // Levels -1 and 3 have no entry and get effect 0. The call goes through the base class, as it
    // would for any entity.
    for (const auto [level, effect] : {std::pair{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 0}}) {
        EXPECT_EQ(entity.GetSpecialAbility(level).As<CharmEffect>(), charm.Effects[effect]) << level;
    }

    item.charmLevelDescriptionKeys = {"$First", "$Second"};
    EXPECT_EQ(item.GetDescKeyForCharmLevel(1), "$Second");
    EXPECT_EQ(item.GetDescKeyForCharmLevel(2), "$First");
}

TEST_F(DataAssets, ACharmShowsOnePipMoreThanItsLevel) {
    CharmItem item;
    item.PipSprite = SpriteRef("pip");
    const std::vector<Handle<Image>> pips{AddNode().Add<Image>(), AddNode().Add<Image>(),
                                          AddNode().Add<Image>()};
    // Switched off beforehand, to show that a pip within the level is turned on and not just left
    // as it was.
    pips[1]->GetNode().SetActive(false);

    item.SetActiveForLevel(1, pips);
    EXPECT_TRUE(pips[1]->GetNode().IsActive());
    EXPECT_EQ(pips[1]->sprite.Name(), "pip");
    EXPECT_FALSE(pips[2]->GetNode().IsActive());
}

TEST_F(DataAssets, ServerRewardsAreReadByTheNameOrNumberOfTheirType) {
    // "1" is read as the number of CurrencyData. "currencydata" fails on its letter case and "9"
    // on its number, and both become Unknown instead of being dropped. Passing true leaves out the
    // two currency rewards, so three of the five remain.
    const RewardResult results[] = {{"CurrencyData", "gems", 5},
                                    {"1", "hearts", 1},
                                    {"MacaronData", "berry", 2},
                                    {"currencydata", "odd", 3},
                                    {"9", "odder", 4}};

    EXPECT_THAT(RewardData::GetRewards(results, true),
                ElementsAre(RewardData{RewardType::MacaronData, "berry", 2},
                            RewardData{RewardType::Unknown, "odd", 3},
                            RewardData{RewardType::Unknown, "odder", 4}));
    EXPECT_EQ(RewardData::GetRewards(results, false).at(1),
              (RewardData{RewardType::CurrencyData, "hearts", 1}));
}

TEST_F(DataAssets, ARewardTierDrawsByWeightAndEachItemOnce) {
    RewardTier tier;
    tier.rewardWeights = {{RewardType::BonusItem, "rare", 1, 1},
                          {RewardType::BonusItem, "owned", 1, 50},
                          {RewardType::BonusItem, "common", 1, 9}};
    std::vector<std::string> ignored{"owned"};

    int rare = 0;
    for (int draw = 0; draw < 1000; ++draw) {
        rare += tier.GetRandomReward(ignored).RewardID == "rare";
    }
    // Without the owned item the weights are 1 and 9, so about 100 of 1000 draws are rare. The
    // standard deviation is about 9.5, which puts the tolerance of 35 at more than three times
    // that.
    EXPECT_NEAR(rare, 100, 35);

    // Five are asked for, but two remain once the owned one is left out, so the draw ends early.
    // What was drawn is added to the ignored list, which keeps it from coming up again.
    EXPECT_THAT(tier.GetUniqueRewards(5, ignored), SizeIs(2));
    EXPECT_THAT(ignored, UnorderedElementsAre("owned", "rare", "common"));
}

} // namespace
} // namespace varelon
