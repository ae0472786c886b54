/*
 * Checks a tier's weighted draws with fixed seeds, both the single draw and the draw without
 * repeats.
 */
#include "flow/level_end/reward_tier.h"
#include "platform/library/random.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

// The last number is the weight: 1, 3 and 0, 4 in all.
const RewardTier kTier{{
    {RewardType::BonusItem, "hammer", 2, 1},
    {RewardType::MacaronData, "macaron-red", 5, 3},
    {RewardType::CurrencyData, "gems", 10, 0},
}};

TEST(RewardTiers, UniqueDrawsNeverRepeatAnIdAndStopWhenNothingIsLeft) {
    Random random(7);
    std::vector<std::string> ignored{"gems"};
    const std::vector<RewardData> rewards = kTier.GetUniqueRewards(5, ignored, random);

    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_NE(rewards[0].RewardID, rewards[1].RewardID);
    // The caller's list grows with the draws: "gems" and the two drawn IDs.
    EXPECT_EQ(ignored.size(), 3u);
    // With every ID ignored, the draw returns a reward of quantity 0.
    EXPECT_EQ(kTier.GetRandomReward(ignored, random).Quantity, 0u);
}

TEST(RewardTiers, ADrawFollowsTheWeights) {
    Random random(11);
    int macarons = 0;
    for (int draw = 0; draw < 400; ++draw) {
        const RewardData reward = kTier.GetRandomReward({}, random);
        EXPECT_NE(reward.RewardID, "gems") << "weight 0 wins only on a draw of exactly 0";
        if (reward.RewardID == "macaron-red") ++macarons;
    }
    // Weight 3 of 4 over 400 draws gives about 300.
    EXPECT_GT(macarons, 250);
    EXPECT_LT(macarons, 350);
}

} // namespace
} // namespace varelon
