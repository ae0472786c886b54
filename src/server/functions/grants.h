#pragma once

#include "platform/library/json/json.h"
#include "server/functions/player_records.h"
#include "server/server_tables.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varelon::server {

/// What the packer's table "items" says of one item.
struct ItemInfo {
    enum class Kind { Currency, Booster, Charm, CharmMacaron, ItemMacaron, Other };

    Kind kind = Kind::Other;
    /// The name of its class, which replies give as a reward's type ("BonusItem").
    std::string type;
    /// For a currency: "Diamonds", "StoryTickets", "Hearts", "AdRemoval", ...
    std::string currency;
    /// For a charm: the roster id. For a macaron: the item it earns.
    std::string result;
    /// For a charm macaron: the total at which the charm is earned, then each level.
    std::vector<std::uint64_t> steps;
    std::uint64_t maxCount = 0;
};

/// Null when the item is not in the table.
std::optional<ItemInfo> FindItem(const ServerTables& tables, std::string_view itemId);

/// The one way in which anything reaches a player: each package {id, count} of the list, by the kind of its
/// item. Currencies go to the wallet (gems, tickets), the hearts record or the metadata (ad removal);
/// boosters to the backpack; charms to the roster, by their roster id, at level A. Charm macarons keep
/// counting and raise the charm a level at each of their steps; item macarons bake one booster when they
/// reach their count, and start again from 0.
///
/// Answers the rewards as replies list them: [{type, id, quantity}], in the order given. An unknown item or
/// a count below 1 fails with "invalid-argument", so that a mistake in a table shows at once.
Json Grant(PlayerRecords& player, const ServerTables& tables, const Json& packages, std::int64_t now);

} // namespace varelon::server
