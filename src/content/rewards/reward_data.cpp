#include "content/rewards/reward_data.h"

#include "platform/library/text/enum_names.h"

namespace varelon {
namespace {

RewardType TypeOf(const RewardResult& result) {
    // The text may also be a number, which need not be that of a type.
    const auto type = ParseEnum<RewardType>(result.type);
    return type && *type <= RewardType::MacaronData ? *type : RewardType::Unknown;
}

} // namespace

std::vector<RewardData> RewardData::GetRewards(std::span<const RewardResult> results, bool ignoreCurrency) {
    std::vector<RewardData> rewards;
    for (const RewardResult& result : results) {
        const RewardType type = TypeOf(result);
        if (ignoreCurrency && type == RewardType::CurrencyData) continue;
        rewards.push_back({type, result.id, result.quantity});
    }
    return rewards;
}

} // namespace varelon
