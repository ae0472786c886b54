#pragma once

#include "content/items/item_data.h"

#include <string>

namespace varelon {

/// A booster in the inventory.
class BonusItem final : public ItemData {
public:
    /// The GUID of its PlayerBonusData.
    std::string PlayerBonus;
};
BOOST_DESCRIBE_STRUCT(BonusItem, (ItemData), (PlayerBonus))

} // namespace varelon
