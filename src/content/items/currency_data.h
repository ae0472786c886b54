#pragma once

#include "content/items/item_data.h"

#include <boost/describe/enum.hpp>

namespace varelon {

/// Something that the player has an amount of and spends.
class CurrencyData final : public ItemData {
public:
    enum class CurrencyType { Diamonds, Hearts, HeartRequest, AdRemoval, StoryTickets, Other };
    BOOST_DESCRIBE_NESTED_ENUM(CurrencyType, Diamonds, Hearts, HeartRequest, AdRemoval, StoryTickets, Other)

    CurrencyType currencyType = CurrencyType::Diamonds;
};
BOOST_DESCRIBE_STRUCT(CurrencyData, (ItemData), (currencyType))

} // namespace varelon
