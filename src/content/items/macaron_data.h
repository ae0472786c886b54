#pragma once

#include "content/items/item_data.h"

#include <cstdint>
#include <string>
#include <vector>

namespace varelon {

/// A collectible that counts towards a reward, in one step or in several.
class MacaronData final : public ItemData {
public:
    struct Progress {
        std::uint64_t collected = 0;
        std::uint64_t required = 0;

        friend bool operator==(Progress, Progress) = default;
    };

    /// How many make the last step complete.
    int MaxCount() const;

    /// How far `count` macarons reach into their step. From MaxCount on, the whole count against MaxCount.
    Progress GetProgressForLevel(std::uint64_t count) const;

    /// The item id of the charm or booster that it earns.
    std::string RewardItem;
    /// The total at the end of each step, ascending.
    std::vector<int> levels;
    /// The goal when there are no levels. The server's item data may replace it.
    std::uint64_t requiredForReward = 100;
    bool consumable = false;
    SpriteRef MacaronImage;
};
BOOST_DESCRIBE_STRUCT(MacaronData, (ItemData),
                      (RewardItem, levels, requiredForReward, consumable, MacaronImage))

} // namespace varelon
