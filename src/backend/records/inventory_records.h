#pragma once

#include "platform/library/ordered_map.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the player owns, as the backend keeps it. A list or map that is absent differs from an empty one: the
// first means that no record has arrived, or that the server never wrote the list.
namespace varelon {

/// An amount of one item, charm or currency: what a parcel, a store entry or an upgrade gives.
struct Package {
    std::string id;
    std::int32_t count = 0;

    friend bool operator==(const Package&, const Package&) = default;
};
BOOST_DESCRIBE_STRUCT(Package, (), (id, count))

/// The two currencies, under "wallet/". The client writes it itself when it spends.
struct Wallet {
    /// Premium currency, the gems.
    std::uint64_t basicCurrency = 0;
    std::uint64_t ticketCurrency = 0;

    friend bool operator==(const Wallet&, const Wallet&) = default;
};
BOOST_DESCRIBE_STRUCT(Wallet, (), (basicCurrency, ticketCurrency))

/// One charm that the player owns.
struct Roster {
    void SetActive(bool isActive) {
        active = isActive;
    }

    std::string id;
    /// 0, 1 or 2 for the charm levels A, B and C.
    std::uint8_t level = 0;
    bool active = false;

    friend bool operator==(const Roster&, const Roster&) = default;
};
BOOST_DESCRIBE_STRUCT(Roster, (), (id, level, active))

/// The player's charms, under "team/".
struct Team {
    std::optional<std::vector<Roster>> playerTeam;

    friend bool operator==(const Team&, const Team&) = default;
};
BOOST_DESCRIBE_STRUCT(Team, (), (playerTeam))

struct InventoryItem {
    std::string id;
    std::uint64_t count = 0;

    friend bool operator==(const InventoryItem&, const InventoryItem&) = default;
};
BOOST_DESCRIBE_STRUCT(InventoryItem, (), (id, count))

/// The boosters and other items, under "backpack/".
struct Backpack {
    std::optional<std::vector<InventoryItem>> items;

    friend bool operator==(const Backpack&, const Backpack&) = default;
};
BOOST_DESCRIBE_STRUCT(Backpack, (), (items))

struct StorePurchase {
    std::string storeID;
    double moneySpent = 0;

    friend bool operator==(const StorePurchase&, const StorePurchase&) = default;
};
BOOST_DESCRIBE_STRUCT(StorePurchase, (), (storeID, moneySpent))

/// What the player has bought, under "purchasehistory/", by store id.
struct PurchaseHistory {
    /// Bought with premium currency; every purchase of the entry.
    std::optional<OrderedMap<std::string, std::vector<StorePurchase>>> basic;
    /// Bought with real money.
    std::optional<OrderedMap<std::string, StorePurchase>> iap;

    friend bool operator==(const PurchaseHistory&, const PurchaseHistory&) = default;
};
BOOST_DESCRIBE_STRUCT(PurchaseHistory, (), (basic, iap))

/// Reply of "Player-UpgradeInventory".
struct InventoryUpgradeResult {
    std::string ToString() const;

    std::vector<Package> upgrades;
};
BOOST_DESCRIBE_STRUCT(InventoryUpgradeResult, (), (upgrades))

/// Reply of "Store-PurchaseWithCurrency".
struct PurchaseResult {
    std::vector<Package> bought;
};
BOOST_DESCRIBE_STRUCT(PurchaseResult, (), (bought))

} // namespace varelon
