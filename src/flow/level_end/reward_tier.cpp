/*
 * Draws rewards at random in proportion to their weights, and builds sets without repeats by
 * adding each drawn id to the list of ids to skip.
 */
#include "flow/level_end/reward_tier.h"

#include "platform/library/random.h"

#include <algorithm>

namespace varelon {

RewardData RewardTier::GetRandomReward(const std::vector<std::string>& ignoreIDs, Random& random) const {
    std::vector<const RewardWeight*> eligible;
    float total = 0;
    for (const RewardWeight& entry : rewardWeights) {
        if (std::ranges::find(ignoreIDs, entry.ItemID) != ignoreIDs.end()) continue;
        eligible.push_back(&entry);
        total += entry.Weight;
    }

    // With weights 1 and 3 the total is 4. A draw of 2.5 leaves 1.5 after the first entry and
    // minus 1.5 after the second, so the second is chosen.
    float draw = random.Range(0.0f, total);
    for (const RewardWeight* entry : eligible) {
        draw -= entry->Weight;
        if (draw <= 0) return {.Type = entry->Type, .RewardID = entry->ItemID, .Quantity = entry->Quantity};
    }
    return {};
}

std::vector<RewardData> RewardTier::GetUniqueRewards(int rewardCount, std::vector<std::string>& ignoreIDs,
                                                     Random& random) const {
    std::vector<RewardData> rewards;
    for (int draw = 0; draw < rewardCount; ++draw) {
        RewardData reward = GetRandomReward(ignoreIDs, random);
        if (reward.Quantity == 0) continue;
        // This grows the caller's list, so a later call with the same list skips these rewards
        // too.
        ignoreIDs.push_back(reward.RewardID);
        rewards.push_back(std::move(reward));
    }
    return rewards;
}

} // namespace varelon
