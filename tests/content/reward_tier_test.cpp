/*
 * Checks single draws by weight and draws without repetition against a tier of three rewards, with
 * fixed seeds so that each run draws the same.
 */
#include "content/rewards/reward_tier.h"
#include "platform/library/random.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

struct RewardTiers : testing::Test {
    RewardTiers() {
        tier.rewardWeights = {
            {RewardType::BonusItem, "hammer", 2, 1},
            {RewardType::MacaronData, "macaron-red", 5, 3},
            {RewardType::CurrencyData, "gems", 10, 0},
        };
    }

    RewardTier tier;
};

TEST_F(RewardTiers, UniqueDrawsNeverRepeatAnIdAndStopWhenNothingIsLeft) {
    SeedRandom(7);
    std::vector<std::string> ignored{"gems"};
    const std::vector<RewardData> rewards = tier.GetUniqueRewards(5, ignored);

    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_NE(rewards[0].RewardID, rewards[1].RewardID);
    // The ids drawn are added to ignored: gems plus the two winners make 3.
    EXPECT_EQ(ignored.size(), 3u);
    EXPECT_EQ(tier.GetRandomReward(ignored).Quantity, 0u);
}

TEST_F(RewardTiers, ADrawFollowsTheWeights) {
    SeedRandom(11);
    int macarons = 0;
    for (int draw = 0; draw < 400; ++draw) {
        const RewardData reward = tier.GetRandomReward();
        EXPECT_NE(reward.RewardID, "gems") << "weight 0 wins only on a draw of exactly 0";
        if (reward.RewardID == "macaron-red") ++macarons;
    }
    // macaron-red has weight 3 of 1 + 3 + 0 = 4, so about 300 of the 400 draws are expected.
    EXPECT_GT(macarons, 250);
    EXPECT_LT(macarons, 350);
}

} // namespace
} // namespace varelon
