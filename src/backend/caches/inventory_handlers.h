#pragma once

#include "backend/caches/cache_handler.h"
#include "backend/caches/record_handlers.h"

#include <cstdint>
#include <span>
#include <string>

// What the player owns. Changes made here are written back whole; rewards and purchases on the server reach
// the same records from the database.
namespace varelon {

class BackpackHandler final : public CacheHandler<Backpack, IBackpackHandler> {
public:
    explicit BackpackHandler(IDBService& dBService);

    std::uint64_t GetQuantity(const std::string& itemID) const override;
    void AddItems(std::span<const InventoryItem> itemsToAdd,
                  std::span<const std::string> itemsToClear) override;
    void RemoveItems(std::span<const InventoryItem> itemsToRemove) override;
    void AddItem(const std::string& id, std::uint64_t quantity) override;
    void RemoveItem(const std::string& id, std::uint64_t quantity) override;

    /// Some entry carries the id, whatever its count.
    bool HasSeenItem(const std::string& itemID) const;
    /// The backpack has a list with something in it.
    bool ItemsValid() const;
    /// The id is not empty and there is a list to look it up in.
    bool CheckItemValidity(const std::string& itemID) const;
    /// -1 when the id is absent or CheckItemValidity fails.
    int FindIndex(const std::string& itemID) const;

private:
    void Add(std::vector<InventoryItem>& items, const std::string& id, std::uint64_t quantity) const;
    void Write(std::vector<InventoryItem> items);
};

class WalletHandler final : public CacheHandler<Wallet, IWalletHandler> {
public:
    explicit WalletHandler(IDBService& dBService);

    bool SpendCurrency(std::uint64_t price) override;
    bool SpendTickets(std::uint64_t price) override;
    bool IncreaseTickets(std::uint64_t increment) override;

private:
    bool Spend(std::uint64_t Wallet::* currency, std::uint64_t price);
};

class TeamHandler final : public CacheHandler<Team, ITeamHandler> {
public:
    explicit TeamHandler(IDBService& dBService);

    bool Has(const std::string& charID) const override;
    void AddCharm(std::span<const std::string> charIDs) override;
    std::uint16_t GetCharmLevel(const std::string& charID) const override;

    /// The roster has a list with something in it.
    bool RosterValid() const;
    /// The id is not empty and there is a roster to look it up in.
    bool CharacterValid(const std::string& charID) const;
    /// -1 when the id is absent or CharacterValid fails.
    int FindIndex(const std::string& charID) const;
};

class PurchaseHistoryHandler final : public CacheHandler<PurchaseHistory, IPurchaseHistoryHandler> {
public:
    explicit PurchaseHistoryHandler(IDBService& dBService);

    bool HasPurchasedItem(const std::string& itemID) const override;
};

} // namespace varelon
