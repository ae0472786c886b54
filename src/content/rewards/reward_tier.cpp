/*
 * Draws rewards at random by weight, singly or as a set without repeated items.
 */
#include "content/rewards/reward_tier.h"

#include "platform/library/random.h"

#include <algorithm>

namespace varelon {

RewardData RewardTier::GetRandomReward(std::span<const std::string> ignoreIDs) const {
    std::vector<const RewardWeight*> candidates;
    float total = 0;
    for (const RewardWeight& entry : rewardWeights) {
        if (std::ranges::find(ignoreIDs, entry.ItemID) != ignoreIDs.end()) continue;
        candidates.push_back(&entry);
        total += entry.Weight;
    }

    float roll = SharedRandom().Range(0.0f, total);
    // With weights 1 and 3, a roll of 2.5 drops to 1.5 and then below 0, which picks the second.
    for (const RewardWeight* entry : candidates) {
        roll -= entry->Weight;
        if (roll <= 0) return {entry->Type, entry->ItemID, entry->Quantity};
    }
    return {};
}

std::vector<RewardData> RewardTier::GetUniqueRewards(int rewardCount,
                                                     std::vector<std::string>& ignoreIDs) const {
    std::vector<RewardData> rewards;
    for (int draw = 0; draw < rewardCount; ++draw) {
        RewardData reward = GetRandomReward(ignoreIDs);
        // An empty draw still uses up a turn, so the result may be shorter than `rewardCount`.
        if (reward.Quantity == 0) continue;
        // The next draw reads this list, which keeps the item from coming twice.
        ignoreIDs.push_back(reward.RewardID);
        rewards.push_back(std::move(reward));
    }
    return rewards;
}

} // namespace varelon
