#pragma once

#include "content/assets/asset_data.h"
#include "content/rewards/reward_data.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace varelon {

class Random;

/// Rewards drawn by weight, for content that hands out a few of many.
struct RewardTier {
    struct RewardWeight {
        RewardType Type = RewardType::Unknown;
        std::string ItemID;
        std::uint64_t Quantity = 0;
        float Weight = 0;
    };

    /// One entry, drawn by weight among those not ignored; a reward of quantity 0 when none is left.
    RewardData GetRandomReward(const std::vector<std::string>& ignoreIDs, Random& random) const;
    /// Makes `rewardCount` draws, each of a reward not drawn before; a draw of nothing counts all the same,
    /// so there may be fewer rewards. Each drawn id joins `ignoreIDs`.
    std::vector<RewardData> GetUniqueRewards(int rewardCount, std::vector<std::string>& ignoreIDs,
                                             Random& random) const;

    std::vector<RewardWeight> rewardWeights;
};
BOOST_DESCRIBE_STRUCT(RewardTier::RewardWeight, (), (Type, ItemID, Quantity, Weight))
BOOST_DESCRIBE_STRUCT(RewardTier, (), (rewardWeights))

/// The data asset that holds one tier.
class RewardTierData final : public AssetData<RewardTier> {
public:
    const RewardTier& PossibleRewards() const {
        return Object();
    }
};
BOOST_DESCRIBE_STRUCT(RewardTierData, (AssetData<RewardTier>), ())

} // namespace varelon
