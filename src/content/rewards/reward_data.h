#pragma once

#include "content/rewards/reward_result.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace varelon {

enum class RewardType : std::uint8_t { Unknown, CurrencyData, BonusItem, CharmItem, MacaronData };
BOOST_DESCRIBE_ENUM(RewardType, Unknown, CurrencyData, BonusItem, CharmItem, MacaronData)

/// One reward, as the game shows it.
struct RewardData {
    /// In the server's order. A type that the game does not know becomes Unknown.
    static std::vector<RewardData> GetRewards(std::span<const RewardResult> results, bool ignoreCurrency);

    friend bool operator==(const RewardData&, const RewardData&) = default;

    RewardType Type = RewardType::Unknown;
    /// The item id.
    std::string RewardID;
    std::uint64_t Quantity = 0;
    int RewardTier = 0;
};
BOOST_DESCRIBE_STRUCT(RewardData, (), (Type, RewardID, Quantity, RewardTier))

} // namespace varelon
