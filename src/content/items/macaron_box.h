/*
 * Adds three counts to an inventory item and describes them to Boost for access by name.
 */
#pragma once

#include "content/items/item_data.h"

namespace varelon {

/// A box of rewards.
class MacaronBox final : public ItemData {
public:
    int rewardCount = 0;
    int characterCount = 0;
    int bonusQuantity = 0;
};
BOOST_DESCRIBE_STRUCT(MacaronBox, (ItemData), (rewardCount, characterCount, bonusQuantity))

} // namespace varelon
