#pragma once

#include "platform/library/ordered_map.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace varelon {

struct MacaronInfo {
    /// How many earn the reward.
    std::uint64_t maxCount = 0;
    std::string resultItem;
    bool consumable = false;
};
BOOST_DESCRIBE_STRUCT(MacaronInfo, (), (maxCount, resultItem, consumable))

struct MacaronBoxInfo {
    std::int64_t rewardCount = 0;
    std::int64_t bonusQuantity = 0;
};
BOOST_DESCRIBE_STRUCT(MacaronBoxInfo, (), (rewardCount, bonusQuantity))

struct CurrencyInfo {
    /// The server's numbering, which is not that of CurrencyData.
    enum class CurrencyType { Diamonds, Hearts, HeartRequest, Other };
    BOOST_DESCRIBE_NESTED_ENUM(CurrencyType, Diamonds, Hearts, HeartRequest, Other)

    CurrencyType type = CurrencyType::Diamonds;
};
BOOST_DESCRIBE_STRUCT(CurrencyInfo, (), (type))

/// The server's item data file. Every table is by item id.
struct ItemDataUpdate {
    std::optional<OrderedMap<std::string, MacaronInfo>> macaronData;
    std::optional<OrderedMap<std::string, MacaronBoxInfo>> macaronBoxInfo;
    std::optional<OrderedMap<std::string, std::string>> charmInfo;
    std::optional<OrderedMap<std::string, std::string>> bonusInfo;
    std::optional<OrderedMap<std::string, CurrencyInfo>> currencyInfo;

    /// No part of the file: false when it could not be checked against the server.
    bool upToDate = false;
};
BOOST_DESCRIBE_STRUCT(ItemDataUpdate, (), (macaronData, macaronBoxInfo, charmInfo, bonusInfo, currencyInfo))

} // namespace varelon
