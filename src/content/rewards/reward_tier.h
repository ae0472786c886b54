#pragma once

#include "content/assets/asset_data.h"
#include "content/rewards/reward_data.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace varelon {

/// Rewards to draw from, each as likely as its weight.
class RewardTier final : public Asset {
public:
    struct RewardWeight {
        RewardType Type = RewardType::Unknown;
        std::string ItemID;
        std::uint64_t Quantity = 0;
        float Weight = 0;
    };

    /// A reward of quantity 0 when every item is ignored.
    RewardData GetRandomReward(std::span<const std::string> ignoreIDs = {}) const;

    /// Draws so many times, and keeps what has a quantity. Each item that it keeps is added to `ignoreIDs`.
    std::vector<RewardData> GetUniqueRewards(int rewardCount, std::vector<std::string>& ignoreIDs) const;

    std::vector<RewardWeight> rewardWeights;
};
BOOST_DESCRIBE_STRUCT(RewardTier::RewardWeight, (), (Type, ItemID, Quantity, Weight))
BOOST_DESCRIBE_STRUCT(RewardTier, (), (rewardWeights))

struct RewardTierInfo {
    std::shared_ptr<RewardTier> PossibleRewards;
};
BOOST_DESCRIBE_STRUCT(RewardTierInfo, (), (PossibleRewards))

/// Gives a RewardTier a GUID to be loaded by.
class RewardTierData final : public AssetData<RewardTierInfo> {};
BOOST_DESCRIBE_STRUCT(RewardTierData, (AssetData<RewardTierInfo>), ())

} // namespace varelon
